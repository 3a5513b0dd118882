// The built page in headless Chromium, opened from disk as a user would: typing, the list against
// bisection-roots, the picture's pixels, the passes, links, history, cancel, bad input, keyboard,
// a narrow screen and the dark scheme.
//
//   node page_test.mjs explorer.html bisection-roots [chromium|firefox]
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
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

// The pictures drawn for a view alone (no search), as the page counts them.
const pictures = (page) => page.evaluate(() => Number(document.body.dataset.pictures || 0));
async function pictured(page, action) {
  const before = await pictures(page);
  await action();
  await page.waitForFunction((count) => Number(document.body.dataset.pictures || 0) > count,
    { timeout: 60000 }, before);
}
const fields = (page) => page.$$eval('#problem input', (inputs) => inputs.map((input) => input.value));
const shownView = (page) => page.evaluate(() => state.view);

// axe-core's serious and critical findings on the page as it is.
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
async function accessProblems(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const found = await window.axe.run(document, { resultTypes: ['violations'] });
    return found.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

// The middle of an element, in the page's pixels.
async function middleOf(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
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

test('Step adds a row of the passes and Back takes it away, with signs that read right',
  async (browser) => {
    const page = await openPage(browser, html, '#a=0&b=1&c=0&d=1&eps=1e-6&lo=0&hi=1');
    await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
    const rows = () => page.$$eval('#table tbody tr', (trs) => trs.map((tr) =>
      [...tr.children].map((td) => td.textContent)));
    // --first --steps of the same problem: its rows' cells, pass by pass.
    const native = nativeLines(['--first', '--steps', '0', '1', '0', '1', '1e-6', '0', '1']).lines
      .filter((line) => /^\s+\d+\s/.test(line)).map((line) => line.trim().split(/\s+/));
    assert.equal(native.length, 20);
    assert.equal((await rows()).length, 1);
    assert.match(await text(page, '#pass-number'), /^pass 1 of 20; predicted .*= 20$/);
    for (let i = 0; i < 3; i += 1) await page.click('#step');
    let shown = await rows();
    assert.equal(shown.length, 4);
    // pass, lo, sign f(lo), mid, sign f(mid), hi, sign f(hi), f(mid), width, half the width
    assert.deepEqual(shown[3], ['4', '0.62500000', '\u2212', '0.68750000', '\u2212', '0.75000000', '+',
      '-0.0853', '0.125', '0.0625']);
    shown.forEach((row, i) => {
      const [number, lo, hi, mid, fMid, width] = native[i];
      assert.deepEqual([row[0], row[1], row[5], row[3], row[7], row[8]], [number, lo, hi, mid, fMid, width]);
    });
    // The signs are text and colour both.
    const colours = await page.$$eval('#table tbody tr:last-child .sign', (cells) =>
      cells.map((cell) => [cell.textContent, getComputedStyle(cell).color]));
    assert.equal(colours[0][1], colours[1][1], 'two minus signs, one colour');
    assert.notEqual(colours[0][1], colours[2][1], 'plus and minus in colours of their own');
    await page.click('#back');
    assert.equal((await rows()).length, 3);
    assert.match(await text(page, '#pass-number'), /^pass 3 of 20/);
    // The picture's marks of pass 3, [0.5, 0.75]: its lines, and the signs beside them.
    const marks = await page.$$eval('#pass-marks path', (paths) => paths.map((p) => p.getAttribute('d')));
    assert.deepEqual(marks, ['M430.5 110v400', 'M605.5 110v400', 'M517.5 110v400']);
    const signs = await page.$$eval('#pass-marks text', (texts) => texts.map((t) => t.textContent));
    assert.deepEqual(signs, ['f(lo) \u2212', 'f(hi) +', 'f(mid) \u2212']);
    // The width panel: a dot a pass shown.
    assert.equal(await page.$$eval('#widths circle', (dots) => dots.length), 3);
    // The view follows the pass: pass 3's bracket [0.5, 0.75] and a margin, the list as it was.
    await pictured(page, () => page.click('#follow'));
    const [lo, hi] = (await shownView(page)).map(Number);
    assert.ok(lo < 0.5 && lo > 0.45 && hi > 0.75 && hi < 0.8, `following [${lo}, ${hi}]`);
    await pictured(page, () => page.click('#step'));
    const [lo4, hi4] = (await shownView(page)).map(Number);
    assert.ok(lo4 < 0.625 && lo4 > 0.6 && hi4 > 0.75 && hi4 < 0.77, `following [${lo4}, ${hi4}]`);
    assert.deepEqual(await listed(page), nativeLines(['0', '1', '0', '1', '1e-6', '0', '1']).lines);
    await page.click('#follow');
    await searched(page, () => page.click('#whole'));
    await page.click('#back');
    // A root picked in the list: the passes from its bracket.
    await searched(page, () => page.evaluate(() => { location.hash = '#a=0.5&b=-1&c=-1.5&d=3&eps=1e-9&lo=-4&hi=5'; }));
    await page.click('#roots li:nth-child(2)');
    assert.equal(await value(page, '#which'), 'root');
    assert.match(await text(page, '#pass-intro'), /^bisection of \[/);
    await page.click('#play');
    await page.waitForFunction(() => document.getElementById('play').textContent === 'Play', { timeout: 30000 });
    const [at, total] = (await text(page, '#pass-number')).match(/\d+/g);
    assert.equal(at, total);
    assert.equal((await rows()).length, Number(total));
    assert.match(await text(page, '#pass-stop'), /^stopped: /);
  }, { firefox: true });

test('proven intervals: the list, the status, the picture and the address of --enclose',
  async (browser) => {
    const words = ['1', '0', '0', '1', '1e-6', '-1', '1'];
    const page = await openPage(browser, html, `#${['a', 'b', 'c', 'd', 'eps', 'lo', 'hi']
      .map((key, i) => `${key}=${words[i]}`).join('&')}&digits=8`);
    await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
    assert.equal(await page.$eval('#enclose', (node) => node.checked), false);
    assert.equal(await page.$eval('#enclose-help', (node) => node.hidden), true);
    await searched(page, () => page.click('#enclose'));
    const native = nativeLines(['--enclose', '--digits=8', '--', ...words]);
    assert.deepEqual(await listed(page), native.lines);
    assert.deepEqual(native.lines.map((line) => line.split(' ')[2]), ['one', 'one']);
    assert.equal(await text(page, '#status'),
      'complete: every root is in one of the 2 intervals listed (one: 2), and the residual is ' +
      'proven nonzero outside them');
    assert.equal(await page.$eval('#enclose-help', (node) => node.hidden), false);
    assert.equal(await text(page, '#proof-legend'),
      'proven empty exactly one root (one, zero) may hold roots (maybe)');
    assert.match(await page.evaluate(() => location.hash), /&digits=8&enclose=1$/);
    // The digits change the rounding outward, as the program's do.
    await page.select('#digits', '2');
    assert.deepEqual(await listed(page), ['-0.83 -0.82 one', '0.82 0.83 one']);
    // The command line copied prints the list shown.
    await page.click('#copy-command');
    await page.waitForFunction(() => document.getElementById('copied').textContent !== '');
    const command = (await text(page, '#copied')).replace(/^copied: /, '');
    assert.equal(command, 'bisection-roots --digits=2 --enclose 1 0 0 1 1e-6 -1 1');
    assert.deepEqual(await listed(page), nativeLines(command.split(' ').slice(1)).lines);
    // A pick: the passes from the interval's ends.
    await page.click('#roots li:nth-child(2)');
    assert.equal(await value(page, '#which'), 'root');
    assert.equal(await page.$eval('#which option:checked', (node) => node.textContent),
      'the interval 0.82 0.83 one');
    // Touching roots: each a maybe, shaded on the picture as --plot --enclose shades it, and
    // marked undecided on the strip; the list of roots has neither.
    const touching = ['0', '0', '1', '1', '1e-6', '-1', '7'];
    await searched(page, () => page.evaluate(() => {
      location.hash = '#a=0&b=0&c=1&d=1&eps=1e-6&lo=-1&hi=7&enclose=1';
    }));
    assert.deepEqual(await listed(page), nativeLines(['--enclose', '--', ...touching]).lines);
    const shaded = () => page.$eval('#plot svg', (svg) => [
      svg.querySelectorAll('rect[fill="#ffd080"][height="400"]').length,
      [...svg.querySelectorAll('text')].some((t) => t.textContent === 'every root marked, or in a shaded interval'),
      state.proof.includes('u')]);
    assert.deepEqual(await shaded(), [2, true, true]);
    // A view of part of the interval: its intervals marked the same way, the verdict the list's.
    await pictured(page, () => page.evaluate(() => setView(['-0.5', '0.5'])));
    assert.deepEqual(await shaded(), [1, true, true]);
    await page.click('#roots li:nth-child(1)');
    assert.equal(await text(page, '#pass-intro'), 'this interval may hold roots: no passes narrow it');
    // Off again: the roots, as the program prints them without --enclose.
    await searched(page, () => page.click('#enclose'));
    assert.deepEqual(await listed(page), nativeLines(['--', ...touching]).lines);
    assert.deepEqual(await shaded(), [0, false, false]);
    assert.equal(await text(page, '#proof-legend'),
      'proven empty one root (monotone) undecided');
    assert.doesNotMatch(await page.evaluate(() => location.hash), /enclose/);
    // Back: the intervals again, the box ticked.
    await searched(page, () => page.goBack());
    assert.equal(await page.$eval('#enclose', (node) => node.checked), true);
    assert.deepEqual(await listed(page), nativeLines(['--enclose', '--', ...touching]).lines);
    // A walk too large to make at once, in the worker: the program's intervals, and its note.
    await searched(page, () => page.evaluate(() => {
      location.hash = '#a=0&b=0&c=0&d=1000&eps=1e-6&lo=0&hi=3.14159&enclose=1';
    }));
    const many = nativeLines(['--enclose', '0', '0', '0', '1000', '1e-6', '0', '3.14159']);
    assert.ok(many.lines.length > 400, `${many.lines.length} intervals`);
    // The rows in view, from the first.
    const rows = await listed(page);
    assert.ok(rows.length > 5 && rows.length < 200, `${rows.length} rows in the page`);
    assert.deepEqual(rows, many.lines.slice(0, rows.length));
    assert.match(await text(page, '#status'), new RegExp(`^complete: every root is in one of the ${many.lines.length} intervals listed`));
    assert.deepEqual(page.problems, []);
  }, { firefox: true });

test('an interval no wider than EPS: no passes, and bisection\'s own line', async (browser) => {
  const words = ['0', '1', '0', '1', '1e-6', '0.7390851', '0.7390852'];
  const page = await openPage(browser, html,
    `#a=0&b=1&c=0&d=1&eps=1e-6&lo=${words[5]}&hi=${words[6]}`);
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  assert.deepEqual(await listed(page), nativeLines(words).lines);
  assert.equal(await text(page, '#pass-number'), 'no passes');
  assert.equal(await page.$$eval('#table tbody tr', (rows) => rows.length), 0);
  assert.match(await text(page, '#pass-intro'), /^bisection of \[0\.7390851, 0\.7390852\]/);
  assert.deepEqual(page.problems, []);
}, { firefox: true });

test('a part with f exactly 0 at an end is not shown as proven empty', async (browser) => {
  // f = x on [-1, 0] (d = 0): one monotone part, f exactly 0 at its end 0, the root printed there.
  const words = ['0', '1', '1', '0', '1e-6', '-1', '0'];
  const page = await openPage(browser, html, '#a=0&b=1&c=1&d=0&eps=1e-6&lo=-1&hi=0');
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  assert.deepEqual(await listed(page), nativeLines(words).lines);
  const proof = await page.evaluate(() => state.proof);
  assert.ok(proof.length > 0 && !proof.includes('e'), proof);
  assert.deepEqual(page.problems, []);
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
  // What is shown is of the problem before, and says so; then Cancel, in the same task, so that
  // the walk cannot end first.
  const busy = await page.evaluate(() => {
    const seen = [document.getElementById('results').getAttribute('aria-busy'),
      getComputedStyle(document.getElementById('roots-view')).opacity,
      document.getElementById('equation').textContent];
    document.getElementById('cancel').click();
    return seen;
  });
  assert.deepEqual(busy.slice(0, 2), ['true', '0.4']);
  assert.match(busy[2], /^searching: x² = cos\(1000000·x\)$/);
  assert.equal(await page.$eval('#results', (node) => node.getAttribute('aria-busy')), 'false');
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

test('by keyboard alone: the view zooms and comes back, the list is one Tab stop', async (browser) => {
  const page = await openPage(browser, html);
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  const before = { fields: await fields(page), list: await listed(page) };
  await page.focus('#plot');
  await pictured(page, () => page.keyboard.press('+'));
  assert.deepEqual(await shownView(page), ['-0.5', '0.5']);
  assert.deepEqual(await fields(page), before.fields);
  assert.deepEqual(await listed(page), before.list);
  assert.match(await page.evaluate(() => location.hash), /&view=-0\.5,0\.5$/);
  assert.match(await text(page, '#plot svg text'), /on \[\u22121, 1\]$/, 'the title names the interval');
  await searched(page, () => page.keyboard.press('0'));
  assert.equal(await shownView(page), null);
  // One Tab stop for the list, whatever its length; the arrows move within it.
  await searched(page, () => typeInto(page, 'd', '30'));
  const stops = await page.$$eval('#roots li', (items) => items.filter((item) => item.tabIndex === 0).length);
  assert.equal(stops, 1);
  await page.focus('#roots li[tabindex="0"]');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => Boolean(document.activeElement.closest('#roots'))), false);
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  const lines = nativeLines(['1', '0', '0', '30', '1e-6', '-1', '1']).lines;
  assert.equal(await page.$eval('#roots li[aria-current]', (node) => node.textContent), lines[2]);
  await page.keyboard.press('End');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), lines[lines.length - 1]);
});

test('a wheel zoom and a box drag change the view, never the problem', async (browser) => {
  const page = await openPage(browser, html);
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  const before = { fields: await fields(page), list: await listed(page), hash: await page.evaluate(() => location.hash) };
  const box = await (await page.$('#plot svg')).boundingBox();
  const scale = box.width / 800;
  await page.mouse.move(box.x + (80 + 350) * scale, box.y + 200 * scale);
  await pictured(page, () => page.mouse.wheel({ deltaY: -100 }));
  // Half as wide, about the column under the pointer.
  const zoomed = await shownView(page);
  assert.ok(Math.abs(Number(zoomed[0]) + 0.5) < 0.01 && Math.abs(Number(zoomed[1]) - Number(zoomed[0]) - 1) < 1e-12,
    `[${zoomed}]`);
  assert.deepEqual(await fields(page), before.fields);
  assert.deepEqual(await listed(page), before.list);
  await pictured(page, async () => {
    await page.mouse.move(box.x + (80 + 350) * scale, box.y + 200 * scale);
    await page.mouse.down();
    await page.mouse.move(box.x + (80 + 500) * scale, box.y + 250 * scale, { steps: 5 });
    await page.mouse.up();
  });
  const [lo, hi] = (await shownView(page)).map(Number);
  assert.ok(lo > -0.01 && lo < 0.01 && hi > 0.2 && hi < 0.22, `[${lo}, ${hi}]`);
  assert.deepEqual(await fields(page), before.fields);
  assert.deepEqual(await listed(page), before.list);
  assert.match(await text(page, '#status'), /^complete: 2 roots/);
  // The view has its own address key: back goes to the view before, then to none.
  assert.match(await page.evaluate(() => location.hash), /&view=/);
  await page.goBack();
  await page.waitForFunction((lo) => state.view && state.view[0] === lo, {}, zoomed[0]);
  await page.goBack();
  await page.waitForFunction((hash) => location.hash === hash && state.view === null, {}, before.hash);
  assert.deepEqual(await listed(page), before.list);
}, { firefox: true });

test('a drag with Shift held pans the view, the picture following the pointer', async (browser) => {
  const page = await openPage(browser, html);
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  const before = { fields: await fields(page), list: await listed(page) };
  const box = await (await page.$('#plot svg')).boundingBox();
  const [left, , columns, , width] = await page.evaluate(() => state.layout);
  const scale = box.width / width;
  const y = box.y + 200 * scale;
  // A fifth of the frame to the right: the view [-1, 1] moves left by a fifth of its width.
  await page.mouse.move(box.x + (left + 350) * scale, y);
  await page.keyboard.down('Shift');
  await page.mouse.down();
  await page.mouse.move(box.x + (left + 350 + columns / 5) * scale, y, { steps: 4 });
  const moved = await page.$eval('#plot svg', (node) => node.style.transform);
  assert.match(moved, /^translateX\(\d+(\.\d+)?px\)$/);
  await pictured(page, async () => {
    await page.mouse.up();
    await page.keyboard.up('Shift');
  });
  // Within a column (2/700) of [-1.4, 0.6]: a browser may put the pointer on whole pixels.
  const [lo, hi] = (await shownView(page)).map(Number);
  assert.ok(Math.abs(lo + 1.4) <= 2 / 700 && Math.abs(hi - lo - 2) < 1e-9, `[${lo}, ${hi}]`);
  assert.equal(await page.$eval('#plot svg', (node) => node.style.transform), '');
  assert.deepEqual(await fields(page), before.fields);
  assert.deepEqual(await listed(page), before.list);
  await searched(page, () => page.click('#whole'));
  assert.equal(await shownView(page), null);
}, { firefox: true });

test('two fingers pinch the view, one drags an end', async (browser) => {
  const page = await openPage(browser, html, '#a=0&b=1&c=0&d=1&eps=1e-6&lo=0&hi=1');
  await page.setViewport({ width: 1200, height: 900, hasTouch: true });
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  const before = { fields: await fields(page), list: await listed(page) };
  const session = await page.createCDPSession();
  const box = await (await page.$('#plot svg')).boundingBox();
  const scale = box.width / 800;
  const x = box.x + (80 + 350) * scale;
  const y = box.y + 300 * scale;
  const touch = (type, spread) => session.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [
      { x: x - spread, y, id: 1 }, { x: x + spread, y, id: 2 }],
  });
  await touch('touchStart', 40);
  await pictured(page, async () => {
    for (let spread = 50; spread <= 160; spread += 10) await touch('touchMove', spread);
  });
  await touch('touchEnd', 0);
  await page.waitForFunction(() => !state.busy);
  const [lo, hi] = (await shownView(page)).map(Number);
  assert.ok(hi - lo < 0.5 && lo < 0.5 && hi > 0.5, `pinched to [${lo}, ${hi}]`);
  assert.deepEqual(await fields(page), before.fields);
  assert.deepEqual(await listed(page), before.list);
  // A finger on the second end's handle drags it.
  const handle = await middleOf(page, '#handle-hi');
  await searched(page, async () => {
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: handle.x, y: handle.y, id: 3 }] });
    for (let k = 1; k <= 5; k += 1) {
      await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: handle.x - 8 * k, y: handle.y, id: 3 }] });
    }
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  });
  await page.waitForFunction(() => !state.moveFrame && document.getElementById('status').textContent !== 'searching…');
  assert.notEqual(await value(page, '#hi'), '1');
  assert.deepEqual(await listed(page), nativeLines(['0', '1', '0', '1', '1e-6', '0', await value(page, '#hi')]).lines);
});

test('an end dragged with the mouse: its field, the list and the address follow', async (browser) => {
  const page = await openPage(browser, html, '#a=0&b=1&c=0&d=1&eps=1e-6&lo=0&hi=1');
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  const handle = await middleOf(page, '#handle-lo');
  const box = await (await page.$('#plot svg')).boundingBox();
  const [left, , columns, , width] = await page.evaluate(() => state.layout);
  const scale = box.width / width;
  // To 0.3 of the frame, then to 0.8 (past the root: one sign at both ends).
  const to = (fraction) => box.x + (left + fraction * columns) * scale;
  await searched(page, async () => {
    await page.mouse.move(handle.x, handle.y);
    await page.mouse.down();
    await page.mouse.move(to(0.3), handle.y, { steps: 6 });
  });
  await page.waitForFunction(() => !state.moveFrame);
  const lo = await value(page, '#lo');
  assert.ok(Math.abs(Number(lo) - 0.3) <= 1.5 / columns, `the first end is ${lo}`);
  assert.deepEqual(await listed(page), nativeLines(['0', '1', '0', '1', '1e-6', lo, '1']).lines);
  await page.mouse.up();
  await page.waitForFunction((word) => location.hash.includes(`lo=${word}&`), {}, lo);
  // The view held still: the picture still shows [0, 1].
  assert.deepEqual(await shownView(page), ['0', '1']);
  await searched(page, async () => {
    await page.mouse.move(to(0.3), handle.y);
    await page.mouse.down();
    await page.mouse.move(to(0.8), handle.y, { steps: 6 });
    await page.mouse.up();
  });
  await page.waitForFunction(() => !state.moveFrame && document.getElementById('status').textContent !== 'searching…');
  const moved = await value(page, '#lo');
  const bisection = nativeLines(['--first', '0', '1', '0', '1', '1e-6', moved, '1']);
  assert.notEqual(bisection.status, 0);
  // bisection's own message, under its own name.
  assert.equal(await text(page, '#first'), `bisection prints: ${bisection.err.replace(/^bisection-roots:/, 'bisection:')}`);
  assert.match(await text(page, '#status'), /^complete: no root/);
  assert.equal(await page.$eval('#handle-lo', (node) => node.getAttribute('aria-valuetext')), moved);
}, { firefox: true });

test('an end moved with the keys, a column at a time or ten', async (browser) => {
  // The second end written as C's hexadecimal 1, which JavaScript's Number does not read.
  const page = await openPage(browser, html, '#a=0&b=1&c=0&d=1&eps=1e-6&lo=0&hi=0x1p0');
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  const columns = await page.evaluate(() => state.layout[2]);
  assert.equal(await page.$eval('#handle-hi', (node) => node.getAttribute('role')), 'slider');
  assert.equal(await page.$eval('#handle-hi', (node) => node.getAttribute('aria-label')), 'second end');
  assert.equal(await page.$eval('#handle-hi', (node) => node.getAttribute('aria-valuenow')), '1');
  await page.focus('#handle-hi');
  await searched(page, async () => {
    await page.keyboard.down('Shift');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.up('Shift');
    await page.keyboard.press('ArrowLeft');
  });
  await page.waitForFunction(() => !state.moveFrame && document.getElementById('status').textContent !== 'searching…');
  const hi = await value(page, '#hi');
  assert.ok(Math.abs(Number(hi) - (1 - 21 / columns)) < 1e-12, `the second end is ${hi}`);
  assert.equal(await page.$eval('#handle-hi', (node) => Number(node.getAttribute('aria-valuenow'))), Number(hi));
  assert.deepEqual(await listed(page), nativeLines(['0', '1', '0', '1', '1e-6', '0', hi]).lines);
  await page.keyboard.up('ArrowLeft');
  await page.waitForFunction((word) => location.hash.includes(`hi=${word}`), {}, hi);
}, { firefox: true });

test('readable at 360 pixels wide, and in the dark scheme', async (browser) => {
  const narrow = await openPage(browser, html, '', { width: 360, height: 800 });
  await narrow.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  const overflow = await narrow.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(overflow <= 360, `the page is ${overflow} pixels wide`);
  const plotWidth = await narrow.$eval('#plot svg', (node) => node.getBoundingClientRect().width);
  assert.ok(plotWidth >= 300 && plotWidth <= 360, `the picture is ${plotWidth} pixels wide`);
  // Every text of the picture 9 CSS pixels at least, as the picture is drawn for its width.
  const sizes = await narrow.$eval('#plot svg', (svg) => {
    const scale = svg.getBoundingClientRect().width / Number(svg.getAttribute('viewBox').split(' ')[2]);
    return [...svg.querySelectorAll('text')].map((t) => [t.textContent,
      Number(getComputedStyle(t).fontSize.replace('px', '')) * scale]);
  });
  assert.ok(sizes.length > 10);
  for (const [words, size] of sizes) assert.ok(size >= 9, `"${words}" is ${size.toFixed(1)} CSS pixels`);
  // The handles are there for a finger.
  const handle = await narrow.$eval('#handle-lo', (node) => node.getBoundingClientRect().width);
  assert.ok(handle >= 24, `a handle is ${handle} pixels wide`);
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

test('a field of a million and a half characters gets its message, and the page answers on',
  async (browser) => {
    const page = await openPage(browser, html);
    await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
    const before = await walks(page);
    await page.$eval('#c', (node) => {
      node.value = 'x'.repeat(1500000);
      node.dispatchEvent(new Event('input'));
    });
    // The message quotes the start of the word, as the program's does for a long one.
    const expected = nativeLines(['1', '0', 'x'.repeat(1000), '1', '1e-6', '-1', '1']);
    assert.equal(expected.status, 2);
    assert.equal(await text(page, '#c-message'), expected.err);
    assert.equal(await walks(page), before);
    // A number of that length is read too, and then the page searches on.
    await page.$eval('#c', (node) => {
      node.value = `0.${'0'.repeat(1500000)}1`;
      node.dispatchEvent(new Event('input'));
    });
    await page.waitForFunction((count) => Number(document.body.dataset.walks || 0) > count, {}, before);
    await searched(page, () => typeInto(page, 'c', '-0.5'));
    assert.deepEqual(await listed(page), nativeLines(['1', '0', '-0.5', '1', '1e-6', '-1', '1']).lines);
    assert.deepEqual(page.problems, []);
    // In a link: the field's message, and nothing computed (Firefox opens no address this long),
    // in a page of its own, opened last: a page behind it runs no animation frames.
    if (browserName === 'chromium') {
      const linked = await openPage(browser, html, `#a=1&b=0&c=${'x'.repeat(1500000)}&d=1&eps=1e-6&lo=-1&hi=1`);
      assert.match(await text(linked, '#c-message'), /^bisection-roots: the coefficient c is not a number: "x+\.\.\."$/);
      assert.match(await text(linked, '#status'), /^not computed/);
      assert.deepEqual(linked.problems, []);
    }
  }, { firefox: true });

test('no serious or critical axe-core finding, in the light scheme and the dark', async (browser) => {
  for (const dark of browserName === 'firefox' ? [false] : [false, true]) {
    const page = await openPage(browser, html, '', { dark });
    await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
    assert.deepEqual(await accessProblems(page), [], dark ? 'dark' : 'light');
    // The picture's text alternative: the equation, the interval and the verdict.
    assert.match(await page.$eval('#plot svg', (svg) => svg.getAttribute('aria-label')),
      /^x² = cos\(x\) on \[-1, 1\]: complete: 2 roots/);
    // The proven intervals, their box ticked and what they mean shown.
    await searched(page, () => page.click('#enclose'));
    assert.deepEqual(await accessProblems(page), [], `${dark ? 'dark' : 'light'}, intervals`);
    assert.match(await page.$eval('#plot svg', (svg) => svg.getAttribute('aria-label')),
      /^x² = cos\(x\) on \[-1, 1\]: complete: every root is in one of the 2 intervals/);
    await page.click('#step');
    await page.click('#present');
    assert.deepEqual(await accessProblems(page), [], `${dark ? 'dark' : 'light'}, presenting`);
  }
}, { firefox: true });

test('presentation mode: the picture and the passes alone, large', async (browser) => {
  const page = await openPage(browser, html);
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1);
  const tableSize = () => page.$eval('#table', (node) => parseFloat(getComputedStyle(node).fontSize));
  const small = await tableSize();
  await page.keyboard.press('p');
  assert.equal(await page.evaluate(() => document.body.classList.contains('present')), true);
  assert.equal(await page.$eval('#problem', (node) => getComputedStyle(node).display), 'none');
  assert.equal(await page.$eval('#results', (node) => getComputedStyle(node).display), 'none');
  assert.ok(await tableSize() >= small * 1.5, 'the table is set larger');
  const plotWidth = await page.$eval('#plot', (node) => node.getBoundingClientRect().width);
  assert.ok(plotWidth > 1000, `the picture is ${plotWidth} pixels wide`);
  // The picture drawn for its text to be large: 18 CSS pixels for its text of 11.
  await page.waitForFunction(() => {
    const svg = document.querySelector('#plot svg');
    const scale = svg.getBoundingClientRect().width / Number(svg.getAttribute('viewBox').split(' ')[2]);
    return 11 * scale >= 17.5;
  });
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => document.body.classList.contains('present')), false);
  await page.click('#present');
  assert.equal(await page.$eval('#present', (node) => node.getAttribute('aria-pressed')), 'true');
});

test('the page makes no request, under a Content-Security-Policy', async (browser) => {
  const page = await browser.newPage();
  const asked = [];
  page.on('request', (request) => asked.push(request.url().slice(0, 40)));
  await page.goto(`${(await import('./browser.mjs')).pageUrl(html)}#a=0&b=0&c=0&d=1000000&eps=1e-6&lo=0&hi=3.14159`);
  await page.waitForFunction(() => Number(document.body.dataset.walks || 0) >= 1, { timeout: 120000 });
  const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (node) => node.content);
  assert.match(policy, /default-src 'none'/);
  assert.doesNotMatch(policy, /'unsafe-eval'|https?:|\*/);
  // The page itself and, inside it, the engine's own data: and the worker's blob:.
  for (const url of asked) assert.match(url, /^(file:|data:|blob:)/, url);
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
