// The walk for every root of a problem too large to walk at once (walk.js), away from the page's
// thread, so that typing never waits for it.
// Cancel ends the worker itself: the walk is one call into the engine and cannot be asked to stop.
let current = 0;
// The engine tells each column it reaches; the page hears of one every 50 ms at most, since each
// message is a task on the page's thread, and a short walk needs none.
let told = 0;
const ready = createEngine({
  onProgress: (column) => {
    const now = performance.now();
    if (now - told < 50) return;
    told = now;
    postMessage({ id: current, progress: column });
  },
});

onmessage = async (event) => {
  const engine = await ready;
  const { id, words, view, width, picture, enclose } = event.data;
  const enclosed = enclose ? 1 : 0;
  current = id;
  if (readWords(engine, words) !== 0) {
    postMessage({ id, error: engine.ccall('ex_text', 'string', [], []) });
    return;
  }
  engine.ccall('ex_layout', 'string', ['number'], [width]);
  const started = performance.now();
  told = started;
  const number = ['number', 'number', 'number', 'number', 'number', 'number'];
  if (picture) {
    // The picture of the part of x in view alone, for the list the page has.
    engine.ccall('ex_picture', null, [...number, 'number'],
      [view[0], view[1], 1e6, 0, picture.status, picture.count, enclosed]);
    const text = engine.ccall('ex_text', 'string', [], []);
    const at = text.indexOf('\n');
    postMessage({ id, picture: true, proof: text.slice(0, at), svg: text.slice(at + 1) });
    return;
  }
  const status = engine.ccall('ex_walk', 'number', number.slice(0, 5),
    [1e6, 0, view[0], view[1], enclosed]);
  const walkMs = performance.now() - started;
  const found = takeWalk(engine, status, walkMs);
  postMessage({ id, enclosed: Boolean(enclose), ...found }, [found.roots.buffer, found.brackets.buffer, found.kinds.buffer]);
};
