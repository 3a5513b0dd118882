// Speed of the page in headless Chromium, reported, never checked: an edit to the redrawn picture
// and list (100 edits of a problem with 100 roots one after another, and 100 more at a typist's
// pace), a pointer move on an end's handle to the frame that shows it, and a million roots in the worker against the native program's CPU time, beside the
// machine's load.
//
//   node benchmark.mjs explorer.html bisection-roots
import { spawnSync } from 'node:child_process';
import { statSync } from 'node:fs';
import { loadavg } from 'node:os';
import { openBrowser, openPage } from './browser.mjs';
import { loadEngine } from './engine.mjs';

const [html, bisectionRoots] = process.argv.slice(2);
const median = (values) => [...values].sort((x, y) => x - y)[Math.floor(values.length / 2)];
const walks = (page) => page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1,
  { timeout: 120000 });

// Sets a field as typing would and returns the milliseconds until the page has shown the search
// (a small problem is walked at once, within the input event) and until the frame after it is
// drawn: a task queued from the next animation frame runs once that frame's style, layout and
// paint are done.
const edit = (page, id, typed) => page.evaluate(async (field, value) => {
  const walked = () => Number(document.body.dataset.walks || 0);
  const before = walked();
  const started = performance.now();
  const input = document.getElementById(field);
  input.value = value;
  input.dispatchEvent(new Event('input'));
  if (walked() === before) {
    await new Promise((resolve) => {
      const observer = new MutationObserver(() => {
        if (walked() > before) {
          observer.disconnect();
          resolve();
        }
      });
      observer.observe(document.body, { attributes: true });
    });
  }
  const shown = performance.now() - started;
  let frame = 0;
  await new Promise((resolve) => requestAnimationFrame(() => {
    frame = performance.now();
    setTimeout(resolve, 0);
  }));
  const drawn = performance.now() - started;
  // The work of the edit, without the wait for the display's next frame (up to 16.7 ms at
  // 60 Hz, whatever the edit costs): the page changed, then that frame's style, layout and paint.
  return { shown, drawn, work: shown + (performance.now() - frame) };
}, id, typed);

console.log(`explorer.html: ${statSync(html).size} bytes`);
const load = () => loadavg().map((x) => x.toFixed(2)).join(' ');
console.log(`load average before: ${load()}`);
const { browser, close } = await openBrowser();
try {
  const page = await openPage(browser, html, '#a=0&b=0&c=0&d=100&eps=1e-6&lo=0&hi=3.14159');
  await walks(page);
  const said = {
    shown: 'edit to the page changed', drawn: 'edit to the next frame drawn',
    work: 'the edit\'s work (the page changed, and that frame drawn, without the wait for it)',
  };
  // 100 edits one right after another, the next begun as soon as a frame shows the last (so that
  // it may wait for that frame's rasterizing), then 100 edits 50 ms apart, as a fast typist's
  // keys come, each begun with the page at rest.
  for (const [pace, apart] of [['one after another', 0], ['50 ms apart', 50]]) {
    const times = [];
    for (let i = 0; i < 100; i += 1) {
      times.push(await edit(page, 'c', `0.00${i % 10}${i}`));
      if (apart) await new Promise((resolve) => setTimeout(resolve, apart));
    }
    const roots = await page.evaluate(() => state.roots.length);
    for (const [when, words] of Object.entries(said)) {
      const ms = times.map((time) => time[when]);
      console.log(`${words} (${roots} roots, 100 edits ${pace}): median ${median(ms).toFixed(2)} ` +
        `ms, worst ${Math.max(...ms).toFixed(2)} ms`);
    }
  }

  // A handle dragged: 100 pointer moves of a column each on the first end, each begun once the
  // frame of the one before is drawn; from the move to the frame that shows its problem.
  await edit(page, 'c', '0');
  const handle = await (await page.$('#handle-lo')).boundingBox();
  const box = await (await page.$('#plot svg')).boundingBox();
  const [left, , columns, , width] = await page.evaluate(() => state.layout);
  // Column k of the frame: a handle goes to the column edge nearest the pointer.
  const column = (k) => box.x + ((left + k) / width) * box.width;
  const y = handle.y + handle.height / 2;
  await page.mouse.move(handle.x + handle.width / 2, y);
  await page.mouse.down();
  const moves = [];
  for (let k = 1; k <= 100; k += 1) {
    const before = await page.$eval('#plot', (node) => Number(node.dataset.moves || 0));
    await page.mouse.move(column(k), y);
    await page.waitForFunction((count) => Number(document.getElementById('plot').dataset.moves || 0) > count,
      {}, before);
    moves.push(Number(await page.$eval('#plot', (node) => node.dataset.moveMs)));
  }
  await page.mouse.up();
  const dragged = await page.evaluate(() => state.roots.length);
  await edit(page, 'lo', '0');
  console.log(`pointer move on a handle to the next frame drawn (${dragged}–100 roots, 100 moves of ` +
    `a column, of ${columns}): median ${median(moves).toFixed(2)} ms, worst ${Math.max(...moves).toFixed(2)} ms`);

  const million = ['0', '0', '0', '1000000', '1e-6', '0', '3.14159'];
  const inWorker = [];
  await edit(page, 'c', '0');
  for (let i = 0; i < 3; i += 1) {
    await edit(page, 'd', i % 2 ? '1000000' : '1e6');
    inWorker.push(Number(await page.$eval('#plot', (node) => node.dataset.walkMs)));
  }
  const count = await page.$eval('#status', (node) => node.textContent);
  const native = [];
  for (let i = 0; i < 3; i += 1) {
    const ran = spawnSync('bash', ['-c', 'TIMEFORMAT=%U+%S; time "$@" >/dev/null', 'time',
      bisectionRoots, ...million], { encoding: 'utf8' });
    const [user, system] = ran.stderr.trim().split('\n').pop().split('+').map(Number);
    native.push((user + system) * 1000);
  }
  // The browser tells no CPU time: the same engine under node does, beside the worker's wall time.
  const engine = await loadEngine(html);
  const underNode = [];
  for (let i = 0; i < 3; i += 1) {
    engine.call('ex_read', million.join('\n'));
    const before = process.cpuUsage();
    engine.call('ex_walk', 1e6, 0);  // the picture of the whole interval
    const used = process.cpuUsage(before);
    underNode.push((used.user + used.system) / 1000);
  }
  console.log(`a million roots (${count.slice(0, 40)}…): the native program ` +
    `${median(native).toFixed(0)} ms of CPU; the walk in the worker ${median(inWorker).toFixed(0)} ms ` +
    `of wall time (ratio ${(median(inWorker) / median(native)).toFixed(2)}); the engine under node ` +
    `${median(underNode).toFixed(0)} ms of CPU (ratio ${(median(underNode) / median(native)).toFixed(2)})`);
  // The same million roots as proven intervals: the engine's roots::enclose_roots under node
  // against bisection-roots --enclose.
  const enclosedNative = [];
  const enclosedNode = [];
  for (let i = 0; i < 3; i += 1) {
    const ran = spawnSync('bash', ['-c', 'TIMEFORMAT=%U+%S; time "$@" >/dev/null', 'time',
      bisectionRoots, '--enclose', ...million], { encoding: 'utf8' });
    const [user, system] = ran.stderr.trim().split('\n').pop().split('+').map(Number);
    enclosedNative.push((user + system) * 1000);
    engine.call('ex_read', million.join('\n'));
    const before = process.cpuUsage();
    engine.call('ex_walk', 1e6, 0, Number.NaN, Number.NaN, 1);
    const used = process.cpuUsage(before);
    enclosedNode.push((used.user + used.system) / 1000);
  }
  console.log(`a million roots as proven intervals: bisection-roots --enclose ` +
    `${median(enclosedNative).toFixed(0)} ms of CPU; the engine under node ` +
    `${median(enclosedNode).toFixed(0)} ms (ratio ${(median(enclosedNode) / median(enclosedNative)).toFixed(2)})`);
  console.log(`load average after: ${load()}`);
} finally {
  await close();
}
