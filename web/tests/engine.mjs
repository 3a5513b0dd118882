// The engine as the page holds it: the script element of the built HTML file, run under node.
import { readFileSync } from 'node:fs';

export async function loadEngine(htmlPath) {
  const html = readFileSync(htmlPath, 'utf8');
  const match = html.match(/<script id="engine">([\s\S]*?)<\/script>/);
  if (!match) throw new Error(`${htmlPath} holds no engine`);
  const { createEngine, readWords, takeWalk, walkHere } = new Function('require', 'process',
    '__dirname', '__filename',
    `${match[1]}\nreturn { createEngine, readWords, takeWalk, walkHere };`)(undefined, process, '.',
    'engine.js');
  const engine = await createEngine();
  const types = (args) => args.map((a) => (typeof a === 'string' ? 'string' : 'number'));
  return {
    // ex_read's seven words go through the heap, as the page gives them.
    call: (name, ...args) => (name === 'ex_read' ? readWords(engine, args[0])
      : engine.ccall(name, 'number', types(args), args)),
    text: (name, ...args) => engine.ccall(name, 'string', types(args), args),
    heap: () => engine.HEAPU8.buffer,
    // What the page takes of a walk (walk.js), and where it walks at once rather than in a worker.
    takeWalk: (status) => takeWalk(engine, status, 0),
    walkHere,
  };
}
