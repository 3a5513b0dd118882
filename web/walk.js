// What a walk found, taken out of the engine's memory for the page: shared by the page's own
// thread and the worker, and put beside the engine in the page.

// A walk on the page's own thread stops at these: 1,000 roots take about a millisecond. Within
// them it is the whole walk, and the worker's round trip is saved; past them the worker walks.
const walkHere = { roots: 1000, work: 2000 };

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
