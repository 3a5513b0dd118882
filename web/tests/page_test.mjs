// The built page in headless Chromium, opened from disk as a user would: typing, the list against
// bisection-roots, the picture's pixels, the passes, links, history, cancel, bad input, keyboard,
// a narrow screen and the dark scheme.
//
//   node page_test.mjs explorer.html bisection-roots [chromium|firefox]
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { browserNames, openBrowser, openPage } from './browser.mjs';
import { decodePng } from './png.mjs';

const [html, bisectionRoots, browserName = 'chromium'] = process.argv.slice(2);
if (!browserNames.includes(browserName)) throw new Error(`no browser ${browserName}`);

function nativeLines(args) {
  const ran = spawnSync(bisectionRoots, args, { encoding: 'utf8', maxBuffer: 1 << 26 });
  return { status: ran.status, lines: ran.stdout.split('\n').filter(Boolean), err: ran.stderr.trim() };
}

const listed = (page) => page.$$eval('#roots li', (items) => items.map((item) => item.textContent));
const text = (page, selector) => page.$eval(selector, (node) => node.textContent);
const value = (page, selector) => page.$eval(selector, (node) => node.value);
const walks = (page) => page.evaluate(() => Number(document.body.dataset.walks || 0));

// Runs `action` and waits until a search started after it has been shown.
async function searched(page, action) {
  const before = await walks(page);
  await action();
  await page.waitForFunction((count) => Number(document.body.dataset.walks || 0) > count &&
    document.getElementById('status').textContent !== 'searching…', { timeout: 60000 }, before);
}

async function typeInto(page, id, typed) {
  // Selected whole, then typed over (a triple click selects it in Chromium alone).
  await page.click(`#${id}`);
  await page.$eval(`#${id}`, (node) => node.select());
  await page.keyboard.press('Backspace');
  await page.keyboard.type(typed);
}

async function typeProblem(page, words) {
  const ids = ['a', 'b', 'c', 'd', 'eps', 'lo', 'hi'];
  await searched(page, async () => {
    for (let i = 0; i < 7; i += 1) await typeInto(page, ids[i], words[i]);
  });
}

// Every test runs in Chromium; those marked run in Firefox too, which takes several seconds to
// start and has no way to emulate the dark scheme under WebDriver BiDi.
const near = (rgb, target, slack = 60) => rgb.every((c, i) => Math.abs(c - target[i]) <= slack);

// A screenshot of the picture, with its frame in the screenshot's pixels, and how many of 100
// columns of the frame show a colour (the curve's band, where it is drawn).
async function pictureShot(page) {
  const shot = decodePng(await (await page.$('#plot svg')).screenshot());
  const [left, top, columns, rows, width] = await page.evaluate(() => state.layout);
  const scale = shot.width / width;
  const curveColumns = (colour) => {
    let found = 0;
    for (let column = 0; column < columns; column += columns / 100) {
      const x = Math.round((left + column + 0.5) * scale);
      for (let y = Math.round(top * scale); y < Math.round((top + rows) * scale); y += 1) {
        if (near(shot.at(x, y), colour)) {
          found += 1;
          break;
        }
      }
    }
    return found;
  };
  return { shot, left, top, columns, rows, scale, curveColumns };
}

const tests = [];
const test = (name, body, { firefox = false } = {}) => tests.push({ name, body, firefox });

test('opens from disk and lists the roots of its first problem', async (browser) => {
  const page = await openPage(browser, html);
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  const expected = nativeLines(['1', '0', '0', '1', '1e-6', '-1', '1']);
  assert.deepEqual(await listed(page), expected.lines);
  assert.match(await text(page, '#status'), /^complete: 2 roots/);
  assert.match(await text(page, '#first'), /-0\.82413$/);
  assert.deepEqual(page.problems, []);
}, { firefox: true });

test('a typed problem lists what bisection-roots prints, at the digits chosen', async (browser) => {
  const page = await openPage(browser, html);
  const words = ['0.5', '-1', '-2', '3', '1e-9', '-4', '5'];
  await typeProblem(page, words);
  assert.deepEqual(await listed(page), nativeLines(['--', ...words]).lines);
  await page.select('#digits', '12');
  assert.deepEqual(await listed(page), nativeLines(['--digits=12', '--', ...words]).lines);
  assert.match(await page.evaluate(() => location.hash), /&digits=12$/);
  assert.equal(await text(page, '#equation'), '0.5·x² − x − 2 = cos(3·x)');
}, { firefox: true });

test('the picture draws the curve and a root mark on the zero line where the list says',
  async (browser) => {
    const page = await openPage(browser, html, '#a=0&b=1&c=0&d=1&eps=1e-6&lo=0&hi=2');
    await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
    const expected = nativeLines(['0', '1', '0', '1', '1e-6', '0', '2']).lines;
    assert.equal(expected.length, 1);
    assert.deepEqual(await listed(page), expected);
    const svg = await page.$('#plot svg');
    const box = await svg.boundingBox();
    const { shot, left, top, columns, scale, curveColumns } = await pictureShot(page);
    const red = [0xd6, 0x20, 0x20];
    // The curve: band colour in most columns of the frame.
    const columnsWithCurve = curveColumns([0x1f, 0x5f, 0xbf]);
    assert.ok(columnsWithCurve >= 90, `the curve shows in ${columnsWithCurve} of 100 columns`);
    // The root mark: red pixels about the root's column, centred on the zero line's row.
    const rootX = Math.round((left + (Number(expected[0]) / 2) * columns) * scale);
    const zeroRow = await page.$eval('#plot svg', (node) => {
      const line = [...node.querySelectorAll('rect')].find((r) => r.getAttribute('fill') === '#909090' &&
        r.getAttribute('height') === '1');
      return Number(line.getAttribute('y')) + 0.5;
    });
    const reds = [];
    for (let x = rootX - Math.round(10 * scale); x <= rootX + Math.round(10 * scale); x += 1) {
      for (let y = Math.round(top * scale); y < shot.height; y += 1) {
        if (near(shot.at(x, y), red, 50)) reds.push([x, y]);
      }
    }
    assert.ok(reds.length > 4, `${reds.length} red pixels about the root`);
    const middle = (values) => (Math.min(...values) + Math.max(...values)) / 2;
    assert.ok(Math.abs(middle(reds.map((p) => p[0])) - rootX) <= 4 * scale, 'the mark is at the root');
    assert.ok(Math.abs(middle(reds.map((p) => p[1])) - zeroRow * scale) <= 3 * scale,
      'the mark is on the zero line');
    assert.ok(box.width > 300);
  });

test('passes step forward and back, on the table and on the picture', async (browser) => {
  const page = await openPage(browser, html);
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  assert.equal(await text(page, '#pass-number'), 'pass 1 of 21');
  for (let i = 0; i < 3; i += 1) await page.click('#step');
  assert.equal(await text(page, '#pass-number'), 'pass 4 of 21');
  assert.match(await text(page, '#table .current'), /^\s+4\s+-1\.00000000e\+00\s+-7\.50000000e-01/);
  await page.click('#back');
  assert.match(await text(page, '#table .current'), /^\s+3\s/);
  // The bracket of pass 3 is [-1, -0.5]: a quarter of the frame from its left edge.
  const ends = await page.$$eval('#pass-marks line.end', (lines) => lines.map((l) => Number(l.getAttribute('x1'))));
  assert.deepEqual(ends, [80.5, 255.5]);
  // A table narrow enough to break each pass in two: both rows of the current pass are marked.
  await searched(page, () => page.evaluate(() => { location.hash = '#a=0.5&b=-1&c=-1.5&d=3&eps=1e-9&lo=-4&hi=5'; }));
  await page.click('#step');
  await page.click('#step');
  const rows = await page.$$eval('#table .current', (nodes) => nodes.map((node) => node.textContent));
  assert.equal(rows.length, 2);
  assert.match(rows[0], /^\s+3\s+-1\.75000000000e\+00\s/);
  assert.match(rows[1], /^\s+-3\.80e-01\s+2\.25e\+00\n$/);
  // A root picked in the list: the passes from its bracket.
  await page.click('#roots li:nth-child(2)');
  assert.equal(await value(page, '#which'), 'root');
  assert.match(await text(page, '#table'), /^bisection of \[/);
  await page.click('#play');
  await page.waitForFunction(() => document.getElementById('play').textContent === 'Play', { timeout: 30000 });
  const [shown, total] = (await text(page, '#pass-number')).match(/\d+/g);
  assert.equal(shown, total);
});

test('a link opens its problem; back and forward go between problems', async (browser) => {
  const page = await openPage(browser, html, '#a=0&b=1&c=0&d=1&eps=1e-9&lo=0&hi=2&digits=8');
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  assert.deepEqual(await listed(page), nativeLines(['--digits=8', '0', '1', '0', '1', '1e-9', '0', '2']).lines);
  assert.equal(await value(page, '#eps'), '1e-9');
  assert.equal(await value(page, '#digits'), '8');
  await searched(page, () => typeInto(page, 'c', '-1'));
  await page.$eval('#c', (node) => node.dispatchEvent(new Event('change')));
  assert.match(await page.evaluate(() => location.hash), /c=-1/);
  await searched(page, () => page.goBack());
  assert.equal(await value(page, '#c'), '0');
  assert.deepEqual(await listed(page), ['0.73908513']);
  await searched(page, () => page.goForward());
  assert.equal(await value(page, '#c'), '-1');
}, { firefox: true });

test('a long walk shows its progress and can be cancelled', async (browser) => {
  const page = await openPage(browser, html);
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  await typeInto(page, 'd', '1000000');
  await typeInto(page, 'hi', '3.14159');
  await page.waitForSelector('#progress-row:not([hidden])', { timeout: 10000 });
  await page.click('#cancel');
  assert.match(await text(page, '#status'), /^cancelled/);
  assert.equal((await listed(page)).length, 0);
  assert.equal(await page.$eval('#progress-row', (node) => node.hidden), true);
  // The page still answers.
  await searched(page, () => typeInto(page, 'd', '1'));
  assert.deepEqual(await listed(page), nativeLines(['1', '0', '0', '1', '1e-6', '-1', '3.14159']).lines);
}, { firefox: true });

test('bad input gets the message bisection-roots gives, next to its field, and nothing computed',
  async (browser) => {
    const page = await openPage(browser, html);
    await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
    await typeInto(page, 'c', '0,5');
    // A search begun at "0" was ended by the ",": none is shown from here on.
    const before = await walks(page);
    const expected = nativeLines(['1', '0', '0,5', '1', '1e-6', '-1', '1']);
    assert.equal(expected.status, 2);
    assert.equal(await text(page, '#c-message'), expected.err);
    assert.equal(await page.$eval('#c', (node) => node.getAttribute('aria-invalid')), 'true');
    assert.match(await text(page, '#status'), /^not computed/);
    await typeInto(page, 'hi', 'inf');
    assert.equal(await walks(page), before);
    await typeInto(page, 'c', '0');
    assert.equal(await text(page, '#hi-message'), nativeLines(['1', '0', '0', '1', '1e-6', '-1', 'inf']).err);
    assert.equal(await text(page, '#c-message'), '');
    assert.deepEqual(page.problems, []);
  }, { firefox: true });

test('the command line copied reproduces the list', async (browser) => {
  const page = await openPage(browser, html, '#a=1&b=0&c=-2&d=0.5&eps=1e-7&lo=-3&hi=3&digits=7');
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  await page.click('#copy-command');
  // The copy waits for the clipboard (or its fallback) before it says what it copied.
  await page.waitForFunction(() => document.getElementById('copied').textContent !== '');
  const command = (await text(page, '#copied')).replace(/^copied: /, '');
  assert.equal(command, 'bisection-roots --digits=7 1 0 -2 0.5 1e-7 -3 3');
  const words = command.split(' ').slice(1);
  assert.deepEqual(await listed(page), nativeLines(words).lines);
});

test('by keyboard alone: zoom, reset, pick a root', async (browser) => {
  const page = await openPage(browser, html);
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  await page.focus('#plot');
  await searched(page, () => page.keyboard.press('+'));
  assert.equal(await value(page, '#lo'), '-0.5');
  assert.equal(await value(page, '#hi'), '0.5');
  assert.match(await text(page, '#status'), /^complete: no root/);
  await searched(page, () => page.keyboard.press('0'));
  assert.equal(await value(page, '#lo'), '-1');
  await page.focus('#roots li:first-child');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#roots li[aria-current]', (node) => node.textContent), '0.82413');
});

test('a box dragged on the picture becomes the interval', async (browser) => {
  const page = await openPage(browser, html);
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  const box = await (await page.$('#plot svg')).boundingBox();
  const scale = box.width / 800;
  await searched(page, async () => {
    await page.mouse.move(box.x + (80 + 350) * scale, box.y + 200 * scale);
    await page.mouse.down();
    await page.mouse.move(box.x + (80 + 500) * scale, box.y + 250 * scale, { steps: 5 });
    await page.mouse.up();
  });
  const lo = Number(await value(page, '#lo'));
  const hi = Number(await value(page, '#hi'));
  assert.ok(lo > -0.02 && lo < 0.02 && hi > 0.4 && hi < 0.45, `[${lo}, ${hi}]`);
  assert.deepEqual(await listed(page), []);
  assert.match(await text(page, '#status'), /^complete: no root/);
});

test('a drag with Shift held pans the view, the picture following the pointer', async (browser) => {
  const page = await openPage(browser, html);
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  const box = await (await page.$('#plot svg')).boundingBox();
  const [left, , columns, , width] = await page.evaluate(() => state.layout);
  const scale = box.width / width;
  const y = box.y + 200 * scale;
  // A fifth of the frame to the right: the interval [-1, 1] moves left by a fifth of its width.
  await page.mouse.move(box.x + (left + 350) * scale, y);
  await page.keyboard.down('Shift');
  await page.mouse.down();
  await page.mouse.move(box.x + (left + 350 + columns / 5) * scale, y, { steps: 4 });
  const moved = await page.$eval('#plot svg', (node) => node.style.transform);
  assert.match(moved, /^translateX\(\d+(\.\d+)?px\)$/);
  await searched(page, async () => {
    await page.mouse.up();
    await page.keyboard.up('Shift');
  });
  // Within a column (2/700) of [-1.4, 0.6]: a browser may put the pointer on whole pixels.
  const [lo, hi] = [await value(page, '#lo'), await value(page, '#hi')];
  assert.ok(Math.abs(Number(lo) + 1.4) <= 2 / 700 && Math.abs(Number(hi) - Number(lo) - 2) < 1e-9,
    `[${lo}, ${hi}]`);
  assert.equal(await page.$eval('#plot svg', (node) => node.style.transform), '');
  assert.deepEqual(await listed(page), nativeLines(['1', '0', '0', '1', '1e-6', lo, hi]).lines);
  // Back to the interval typed, as after a zoom.
  await searched(page, () => page.click('#reset'));
  assert.equal(await value(page, '#lo'), '-1');
  assert.equal(await value(page, '#hi'), '1');
}, { firefox: true });

test('readable at 360 pixels wide, and in the dark scheme', async (browser) => {
  const narrow = await openPage(browser, html, '', { width: 360, height: 800 });
  await narrow.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  const overflow = await narrow.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(overflow <= 360, `the page is ${overflow} pixels wide`);
  const plotWidth = await narrow.$eval('#plot svg', (node) => node.getBoundingClientRect().width);
  assert.ok(plotWidth >= 300 && plotWidth <= 360, `the picture is ${plotWidth} pixels wide`);
  const dark = await openPage(browser, html, '#a=0&b=1&c=0&d=1&eps=1e-6&lo=0&hi=2', { dark: true });
  await dark.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  const background = await dark.evaluate(() => getComputedStyle(document.body).backgroundColor);
  const [r, g, b] = background.match(/\d+/g).map(Number);
  assert.ok(r + g + b < 150, `the dark page's background is ${background}`);
  // The picture in the dark palette: the page's background about the frame, the curve in its
  // lighter blue, no pixel of the light picture's white.
  const { shot, curveColumns } = await pictureShot(dark);
  assert.ok(near(shot.at(2, 2), [r, g, b], 8), `the picture's corner is ${shot.at(2, 2)}`);
  assert.ok(curveColumns([0x6f, 0xa2, 0xff]) >= 90, 'the curve is drawn in the dark scheme');
  let white = 0;
  for (let y = 0; y < shot.height; y += 3) {
    for (let x = 0; x < shot.width; x += 3) if (near(shot.at(x, y), [255, 255, 255], 10)) white += 1;
  }
  assert.equal(white, 0, 'white pixels in the dark picture');
});

test('a million roots stay scrollable, only the rows in view in the page', async (browser) => {
  const page = await openPage(browser, html, '#a=0&b=0&c=0&d=1000000&eps=1e-6&lo=0&hi=3.14159');
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1, { timeout: 120000 });
  const native = nativeLines(['0', '0', '0', '1000000', '1e-6', '0', '3.14159']);
  assert.ok(native.lines.length > 900000, `${native.lines.length} roots`);
  const rows = await page.$$eval('#roots li', (items) => items.length);
  assert.ok(rows < 200, `${rows} rows in the page`);
  await page.$eval('#roots-view', (node) => { node.scrollTop = node.scrollHeight; });
  await page.waitForFunction((count) => {
    const items = document.querySelectorAll('#roots li');
    return items.length && Number(items[items.length - 1].dataset.index) === count - 1;
  }, {}, native.lines.length);
  const last = await page.$$eval('#roots li', (items) => items.slice(-3).map((item) => item.textContent));
  assert.deepEqual(last, native.lines.slice(-3));
  await page.$eval('#roots-view', (node) => { node.scrollTop = node.scrollHeight / 2; });
  // Half way down: the rows there, not those still shown from the bottom.
  await page.waitForFunction(() => {
    const index = Number(document.querySelector('#roots li').dataset.index);
    return index > 400000 && index < 600000;
  });
  const [index, first] = await page.$eval('#roots li',
    (item) => [Number(item.dataset.index), item.textContent]);
  assert.equal(first, native.lines[index]);
  assert.equal(await page.$eval('#roots', (list) => list.start), index + 1);
}, { firefox: true });

const { browser, close } = await openBrowser(browserName);
let failed = 0;
try {
  for (const { name, body, firefox } of tests) {
    if (browserName === 'firefox' && !firefox) continue;
    try {
      await body(browser);
      console.log(`ok - ${name} (${browserName})`);
    } catch (error) {
      failed += 1;
      console.log(`not ok - ${name} (${browserName})\n${error.stack}`);
    }
    for (const open of await browser.pages()) await open.close();
  }
} finally {
  await close();
}
const ran = tests.filter((t) => browserName !== 'firefox' || t.firefox).length;
console.log(`${ran - failed} of ${ran} passed in ${browserName}`);
process.exit(failed === 0 ? 0 : 1);
