// The page's engine gives the programs' answers: for each problem of the corpus, its root list
// is exactly the lines `bisection-roots` prints (at a number of digits that varies from problem
// to problem), the list's status matches the program's exit status, and its bisection root is
// exactly what `bisection` prints; its status line holds what the program says on standard
// error; a problem small enough for the page to walk at once gets the same from that walk as
// from the worker's; for every tenth, its picture is the bytes of --plot; its proven intervals,
// their status and status line are those of --enclose, and for every tenth (and every one with
// a maybe or a zero) their picture is the bytes of --plot --enclose, as for a few problems of
// the kinds the corpus has few of.
// Refused input gets the same message, word for word.
//
//   node same_answers.mjs explorer.html bisection bisection-roots problems.txt [count]
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { isDeepStrictEqual } from 'node:util';
import { loadEngine } from './engine.mjs';

const [html, bisection, bisectionRoots, problemsFile, countText] = process.argv.slice(2);
const engine = await loadEngine(html);
const problems = readFileSync(problemsFile, 'utf8').split('\n').filter((line) => line.trim());
const count = Math.min(problems.length, Number(countText || 300));
const failures = [];
const fail = (what) => {
  failures.push(what);
  if (failures.length <= 20) console.error(`FAIL ${what}`);
};

function run(program, args, input = '') {
  const ran = spawnSync(program, args, { input, encoding: 'utf8', maxBuffer: 1 << 28 });
  if (ran.error) throw ran.error;
  return { status: ran.status, out: ran.stdout, err: ran.stderr };
}

// The page's list: every root's line at `digits` (with `enclose`, every proven interval's), and
// the walk's status as an exit status. A small problem the page walks at once on its own thread,
// with lower limits: where they cut nothing short, that walk must be the worker's, found for
// found.
function pageRoots(words, digits, where, enclose = 0) {
  if (engine.call('ex_read', words.join('\n')) !== 0) return { refused: engine.text('ex_text') };
  const found = engine.takeWalk(engine.call('ex_walk', 1e6, 0, NaN, NaN, enclose));
  const { roots, work } = engine.walkHere;
  const quick = engine.takeWalk(engine.call('ex_walk', roots, work, NaN, NaN, enclose));
  if (!engine.call('ex_capped')) {
    quickWalks += 1;
    for (const key of Object.keys(found)) {
      if (!isDeepStrictEqual(quick[key], found[key])) {
        fail(`${where}: the walk at once differs in ${key}`);
      }
    }
  }
  const lines = [];
  if (enclose) {
    for (let k = 0; k < found.kinds.length; k += 1) {
      lines.push(engine.text('ex_interval', found.brackets[2 * k], found.brackets[2 * k + 1],
        found.kinds[k], digits));
    }
  } else {
    for (const x of found.roots) lines.push(engine.text('ex_line', x, digits));
  }
  return { status: found.status, lines, svg: found.svg, line: found.line };
}

// The program's lines on standard error that the page's status line must hold, in its words:
// all but the note on roots that print alike (the page changes the digits without a walk) and
// undecided intervals past the first three (the page counts those).
function toldNotes(err) {
  const lines = err.split('\n').filter(Boolean).map((line) => line.replace(/^bisection-roots: /, ''));
  const undecided = lines.filter((line) => line.endsWith(' may hold roots that could not be told apart'));
  return lines.filter((line) => !/^note: \d+ roots? prints? alike/.test(line) &&
    !undecided.slice(3).includes(line));
}

// The page's list, status, status line and (`pictured`) picture against the program's with the
// same options; `what` names the list in the failures.
function compare(page, native, where, what) {
  const nativeLines = native.out.split('\n').filter((line) => line !== '');
  if (nativeLines.join('\n') !== page.lines.join('\n')) {
    fail(`${where}: the page lists ${page.lines.length} ${what}, the program ${nativeLines.length}; ` +
      `first lines ${JSON.stringify(page.lines.slice(0, 3))} against ${JSON.stringify(nativeLines.slice(0, 3))}`);
  }
  if (native.status !== page.status) {
    fail(`${where}: the page's status is ${page.status}, the program exits with ${native.status}`);
  }
  for (const note of toldNotes(native.err)) {
    if (!page.line.includes(note)) {
      fail(`${where}: the page's status line "${page.line}" does not say "${note}"`);
    }
  }
  notesSeen += toldNotes(native.err).length;
}

let compared = 0;
let enclosed = 0;
let enclosedPictures = 0;
let intervalsSeen = 0;
let quickWalks = 0;
let rootsSeen = 0;
let notesSeen = 0;
let pictures = 0;
for (let i = 0; i < count; i += 1) {
  const words = problems[i].trim().split(/\s+/);
  if (words.length !== 7) continue;
  const digits = i % 18;
  const where = `problem ${i + 1} (${words.join(' ')}) at ${digits} digits`;
  const page = pageRoots(words, digits, where);
  const native = run(bisectionRoots, [`--digits=${digits}`, '--', ...words]);
  if (page.refused !== undefined) {
    if (native.status !== 2 || native.err.trim() !== page.refused) {
      fail(`${where}: the page refused it with "${page.refused}", the program said "${native.err.trim()}"`);
    }
    continue;
  }
  compare(page, native, where, 'roots');
  rootsSeen += page.lines.length;
  if (i % 10 === 0) {
    // The picture, byte for byte as --plot writes it.
    const plotted = run(bisectionRoots, ['--plot=-', '--', ...words]).out;
    if (page.svg !== plotted) fail(`${where}: the page's picture differs from --plot's`);
    pictures += 1;
  }
  // The proven intervals, as --enclose prints them and --plot --enclose draws them (for every
  // tenth problem, and every one with a maybe or a zero, whose marks are not the roots').
  const intervals = pageRoots(words, digits, `${where}, intervals`, 1);
  compare(intervals, run(bisectionRoots, ['--enclose', `--digits=${digits}`, '--', ...words]),
    `${where} with --enclose`, 'intervals');
  if (i % 10 === 0 || intervals.lines.some((line) => !line.endsWith(' one'))) {
    const marked = run(bisectionRoots, ['--plot=-', '--enclose', '--', ...words]).out;
    if (intervals.svg !== marked) fail(`${where}: the page's intervals differ from --plot --enclose's`);
    enclosedPictures += 1;
  }
  intervalsSeen += intervals.lines.length;
  enclosed += 1;
  engine.call('ex_read', words.join('\n'));
  engine.call('ex_first');
  const first = run(bisection, [], `${words.join(' ')}\n`);
  const printed = first.out !== '' ? first.out.trim() : first.err.trim();
  if (engine.text('ex_text') !== printed) {
    fail(`${where}: the page's bisection root is "${engine.text('ex_text')}", bisection printed "${printed}"`);
  }
  compared += 1;
}

// Problems whose intervals the corpus has few of: exact zeros (x = 0 with c = 1), touching
// roots, a maybe over the whole interval, and a walk the root cap stops (the rest one maybe).
const intervalCases = ['0 1 1 1 1e-6 -1 1', '1 1 1 1 1e-6 -1 1', '0 0 1 1 1e-6 -1 7',
  '1e-300 0 1 1e-300 1e-6 -1e6 1e6', '0 0 0 1e7 1e-6 0 3.14159'];
for (const problem of intervalCases) {
  const words = problem.split(' ');
  for (const digits of [0, 5, 17]) {
    const where = `${problem} at ${digits} digits with --enclose`;
    const intervals = pageRoots(words, digits, where, 1);
    compare(intervals, run(bisectionRoots, ['--enclose', `--digits=${digits}`, '--', ...words]),
      where, 'intervals');
    const marked = run(bisectionRoots, ['--plot=-', '--enclose', '--', ...words]).out;
    if (intervals.svg !== marked) fail(`${where}: the page's intervals differ from --plot --enclose's`);
    intervalsSeen += intervals.lines.length;
  }
}

// Refused values, each in every place, against the program's message for the same words.
const refusals = ['', 'x', '0,5', '1x', '--5', 'nan', 'inf', '-infinity', '1e999', '0x', ' 1',
  'é', '"quoted"', '1e5x', 'a'.repeat(40)];
let refused = 0;
for (const bad of refusals) {
  for (let at = 0; at < 7; at += 1) {
    const words = ['1', '0', '0', '1', '1e-6', '-1', '1'];
    words[at] = bad;
    const fault = engine.call('ex_read', words.join('\n'));
    const native = run(bisectionRoots, ['--', ...words]);
    if (fault !== at + 1 || engine.text('ex_text') !== native.err.trim() || native.status !== 2) {
      fail(`"${bad}" as value ${at}: the page says (${fault}) "${engine.text('ex_text')}", ` +
        `the program (${native.status}) "${native.err.trim()}"`);
    }
    refused += 1;
  }
}

console.log(`same answers: ${compared} problems (${rootsSeen} roots, ${notesSeen} notes, ${pictures} pictures, ` +
  `${quickWalks} walked at once as well, ${enclosed} with their ${intervalsSeen} proven intervals and ${enclosedPictures} of their pictures) ` +
  `and ${refused} refused inputs compared, ${failures.length} differ`);
if (compared < Math.min(count, 100)) fail(`only ${compared} problems were compared`);
if (quickWalks < compared / 2) fail(`only ${quickWalks} problems were walked at once`);
if (enclosed < compared) fail(`only ${enclosed} problems were compared with --enclose`);
process.exit(failures.length === 0 ? 0 : 1);
