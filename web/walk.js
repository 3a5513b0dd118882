// Where the page walks a problem, and what a walk found: shared by the page's own thread and
// the worker, and put beside the engine in the page.

// A walk on the page's own thread stops at these: 400 roots take at most a few milliseconds,
// even at a tolerance finer than a double resolves, and 1,000 parts that decide nothing as
// long. Within them it is the whole walk, and the worker's round trip is saved; a walk that
// reaches them is left, and the worker walks the problem whole.
const walkHere = { roots: 400, work: 1000 };

// Gives the engine the seven words, one a line, through its heap (a string argument would be
// copied onto its stack, which a field of a million characters overflows); returns ex_read's
// answer: 0, or 1 + the index of the word at fault.
function readWords(engine, text) {
  const size = engine.lengthBytesUTF8(text) + 1;
  const at = engine._malloc(size);
  try {
    engine.stringToUTF8(text, at, size);
    return engine.ccall('ex_read', 'number', ['number'], [at]);
  } finally {
    engine._free(at);
  }
}

// What the walk just run found, taken out of the engine's memory (which the next call reuses).
function takeWalk(engine, status, walkMs) {
  const call = (name) => engine.ccall(name, 'number', [], []);
  const text = engine.ccall('ex_text', 'string', [], []);
  const count = call('ex_count');
  const copy = (pointer, length, Kind) =>
    new Kind(engine.HEAPU8.buffer, pointer, length).slice();
  const first = text.indexOf('\n');
  const second = text.indexOf('\n', first + 1);
  return {
    status, walkMs,
    roots: copy(call('ex_roots'), count, Float64Array),
    brackets: copy(call('ex_brackets'), 2 * count, Float64Array),
    kinds: copy(call('ex_kinds'), count, Uint8Array),
    line: text.slice(0, first), proof: text.slice(first + 1, second), svg: text.slice(second + 1),
  };
}
