// The walk for every root, away from the page's thread, so that typing never waits for it.
// Cancel ends the worker itself: the walk is one call into the engine and cannot be asked to stop.
let current = 0;
const ready = createEngine({ onProgress: (column) => postMessage({ id: current, progress: column }) });

onmessage = async (event) => {
  const engine = await ready;
  const { id, words } = event.data;
  current = id;
  if (engine.ccall('ex_read', 'number', ['string'], [words]) !== 0) {
    postMessage({ id, error: engine.ccall('ex_text', 'string', [], []) });
    return;
  }
  const started = performance.now();
  const status = engine.ccall('ex_walk', 'number', ['number'], [1e6]);
  const walkMs = performance.now() - started;
  const text = engine.ccall('ex_text', 'string', [], []);
  const count = engine.ccall('ex_count', 'number', [], []);
  const copy = (pointer, length, Kind) =>
    new Kind(engine.HEAPU8.buffer, pointer, length).slice();
  const roots = copy(engine.ccall('ex_roots', 'number', [], []), count, Float64Array);
  const brackets = copy(engine.ccall('ex_brackets', 'number', [], []), 2 * count, Float64Array);
  const kinds = copy(engine.ccall('ex_kinds', 'number', [], []), count, Uint8Array);
  const first = text.indexOf('\n');
  const second = text.indexOf('\n', first + 1);
  postMessage({
    id, status, roots, brackets, kinds, walkMs,
    line: text.slice(0, first), proof: text.slice(first + 1, second), svg: text.slice(second + 1),
  }, [roots.buffer, brackets.buffer, kinds.buffer]);
};
