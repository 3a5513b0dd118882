'use strict';
// The page: fields, list, picture and passes. Every number and picture comes from the engine
// (the project's libraries in WebAssembly); this script only moves text and pixels about.

const keys = ['a', 'b', 'c', 'd', 'eps', 'lo', 'hi'];
const $ = (id) => document.getElementById(id);
// The engine's script ran before this one (createEngine, readWords, takeWalk, walkHere); the
// worker runs the same text with its own, from a blob.
const engineText = $('engine').textContent;
const workerUrl = URL.createObjectURL(
  new Blob([engineText, '\n', $('worker').textContent], { type: 'text/javascript' }));

let engine = null;
const call = (name, ...args) => engine.ccall(name, 'number', args.map((a) =>
  typeof a === 'string' ? 'string' : 'number'), args);
const callText = (name, ...args) => engine.ccall(name, 'string', args.map((a) =>
  typeof a === 'string' ? 'string' : 'number'), args);

const state = {
  words: null,       // the seven words of the problem shown
  roots: new Float64Array(0), brackets: new Float64Array(0), kinds: new Uint8Array(0),
  svg: '', proof: '', picked: -1, focused: -1,
  passes: [], pass: 0, playing: null,
  layout: null,
  view: null,        // the part of x the picture shows, [lo, hi] as words; null: the interval
  following: false,  // whether the view follows the pass shown
  equation: '',      // the equation of the problem read last, as the engine writes it
  status: 0,         // the exit status of the list shown
  enclosed: false,   // whether the list shown is of proven intervals (bisection-roots --enclose)
  walk: 0, worker: null, busy: false, editing: false, started: 0,
  listTop: 0, tableTop: 0,  // how far the list and the passes table are scrolled
  viewHeight: 256,  // the list's view's height, as its resizes tell it
  pendingRecord: null,  // the address an edit gave, until it goes into the history
};

const digits = () => Number($('digits').value);
// Whether the list is to be of proven intervals.
const enclosing = () => $('enclose').checked;

// ---- the address ----

function hashOf(words) {
  const parts = keys.map((key, i) => `${key}=${encodeURIComponent(words[i])}`);
  if (digits() !== 5) parts.push(`digits=${digits()}`);
  if (enclosing()) parts.push('enclose=1');
  if (state.view) parts.push(`view=${state.view.map(encodeURIComponent).join(',')}`);
  return '#' + parts.join('&');
}

function loadHash() {
  const values = {};
  for (const part of location.hash.slice(1).split('&')) {
    const at = part.indexOf('=');
    if (at < 0) continue;
    try {
      values[part.slice(0, at)] = decodeURIComponent(part.slice(at + 1));
    } catch (error) {
      values[part.slice(0, at)] = part.slice(at + 1);
    }
  }
  let any = false;
  for (const key of keys) {
    if (key in values) {
      $(key).value = values[key];
      any = true;
    }
  }
  const wanted = values.digits;
  $('digits').value = /^([0-9]|1[0-7])$/.test(wanted || '') ? wanted : '5';
  $('enclose').checked = values.enclose === '1';
  showEncloseHelp();
  // The view: two numbers as C reads them; anything else is no view.
  const view = (values.view || '').split(',');
  const number = /^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$/;
  state.view = view.length === 2 && view.every((word) => number.test(word)) &&
    Number(view[0]) < Number(view[1]) && view.every((word) => Number.isFinite(Number(word)))
    ? view : null;
  return any;
}

// A problem typed or changed: one new entry in the history per edit, then that entry follows
// the typing. The address changes once the page is idle after the edit: a change to the history
// costs more than the rest of an edit. Returns whether the edit makes a new entry.
function record(words, push) {
  const hash = hashOf(words);
  const pending = state.pendingRecord;
  if (hash === (pending ? pending.hash : location.hash)) return false;
  state.pendingRecord = { hash, push: push || Boolean(pending && pending.push) };
  // Once the frame is drawn and nothing else waits; in a quarter of a second at the latest.
  if (!pending) requestIdleCallback(flushRecord, { timeout: 250 });
  return push;
}

// Puts the problem recorded last into the address and the history, now.
function flushRecord() {
  const pending = state.pendingRecord;
  state.pendingRecord = null;
  if (!pending || pending.hash === location.hash) return;
  // A browser may refuse an address too long for it (Firefox's limit is about a million
  // characters): the problem is shown all the same, and the address stays as it was.
  try {
    if (pending.push) {
      history.pushState(null, '', pending.hash);
    } else {
      history.replaceState(null, '', pending.hash);
    }
  } catch (error) {
    if (error.name !== 'SecurityError' && error.name !== 'DataError') throw error;
  }
}

// ---- reading the fields ----

function readFields() {
  const words = keys.map((key) => $(key).value);
  const fault = readWords(engine, words.join('\n'));
  for (const key of keys) {
    $(key + '-message').textContent = '';
    $(key).removeAttribute('aria-invalid');
  }
  if (fault !== 0) {
    const key = keys[fault - 1];
    $(key + '-message').textContent = callText('ex_text');
    $(key).setAttribute('aria-invalid', 'true');
    return null;
  }
  state.equation = callText('ex_text');
  // The ends as numbers, as the engine read them (a word such as 0x1p-3 is one JavaScript's
  // Number does not read).
  state.ends = callText('ex_ends').split('\n').map(Number);
  return words;
}

// The view as the engine takes it: its two ends, or NaN for the interval.
function viewEnds() {
  return state.view ? state.view.map(Number) : [Number.NaN, Number.NaN];
}
// The ends of the x shown, as numbers.
function shownEnds() {
  if (state.view) return state.view.map(Number);
  const [lo, hi] = state.ends;
  return [Math.min(lo, hi), Math.max(lo, hi)];
}

// While a search runs, what is shown is of the problem before: dimmed, and said to be.
function setBusy(busy) {
  document.body.classList.toggle('busy', busy);
  $('results').setAttribute('aria-busy', String(busy));
  $('equation').textContent = busy ? `searching: ${state.equation}` : state.equation;
}

// Reads the fields and searches; true when a new entry went into the history.
function update(push) {
  state.started = performance.now();
  const words = readFields();
  if (!words) {
    stopWalk();
    $('status').textContent = 'not computed: a value is not accepted (see its message)';
    document.body.classList.add('stale');
    return false;
  }
  state.words = words;
  const pushed = record(words, push);
  document.body.classList.remove('stale');
  showFirst();
  if (!walkAtOnce()) startWalk(words);
  return pushed;
}

// ---- the walk: at once for a small problem, else in a worker ----

// Walks the problem the engine read last, if it is small; true when it was, and is shown.
function walkAtOnce() {
  stopWalk();
  state.walk += 1;
  const started = performance.now();
  const enclose = enclosing();
  const status = call('ex_walk', walkHere.roots, walkHere.work, ...viewEnds(), enclose ? 1 : 0);
  const walkMs = performance.now() - started;
  if (call('ex_capped')) return false;
  walked({ id: state.walk, enclosed: enclose, ...takeWalk(engine, status, walkMs) });
  return true;
}

function stopWalk() {
  state.walk += 1;  // whatever an ended walk still sends is not shown
  if (state.busy && state.worker) {
    state.worker.terminate();
    state.worker = null;
  }
  state.busy = false;
  clearTimeout(state.progressTimer);
  $('progress-row').hidden = true;
  setBusy(false);
}

// Gives the worker a walk (or a picture) of the problem, ending whatever it was doing.
function askWorker(words, more) {
  stopWalk();
  if (!state.worker) {
    state.worker = new Worker(workerUrl);
    state.worker.onmessage = (event) => walked(event.data);
  }
  state.walk += 1;
  state.busy = true;
  state.worker.postMessage({
    id: state.walk, words: words.join('\n'), view: viewEnds(), width: state.layout[4],
    enclose: enclosing(), ...more,
  });
  setBusy(true);
}

function startWalk(words) {
  askWorker(words, {});
  $('progress').value = 0;
  state.progressTimer = setTimeout(() => { $('progress-row').hidden = false; }, 100);
  $('status').textContent = 'searching…';
}

// The picture of the view alone, for the list shown: at once when the part in view is small,
// else in the worker.
function drawView() {
  if (!state.words) return;
  // A walk under way is of the view before: walked again, for this one.
  if (state.busy) {
    startWalk(state.words);
    return;
  }
  readWords(engine, state.words.join('\n'));
  const [lo, hi] = viewEnds();
  const count = state.roots.length;
  if (!state.view) {
    if (!walkAtOnce()) startWalk(state.words);
    return;
  }
  // The picture marks what the list shows, roots or intervals.
  const enclose = state.enclosed ? 1 : 0;
  call('ex_picture', lo, hi, walkHere.roots, walkHere.work, state.status, count, enclose);
  if (!call('ex_capped')) {
    const text = callText('ex_text');
    const at = text.indexOf('\n');
    pictured({ proof: text.slice(0, at), svg: text.slice(at + 1) });
    return;
  }
  askWorker(state.words, { enclose: state.enclosed, picture: { status: state.status, count } });
}

function pictured(message) {
  state.svg = message.svg;
  state.proof = message.proof;
  drawPicture();
  document.body.dataset.pictures = String(Number(document.body.dataset.pictures || 0) + 1);
}

function walked(message) {
  if (message.id !== state.walk) return;
  if ('progress' in message) {
    $('progress').value = message.progress + 1;
    return;
  }
  state.busy = false;
  clearTimeout(state.progressTimer);
  $('progress-row').hidden = true;
  setBusy(false);
  if (message.error) {
    $('status').textContent = `not computed: ${message.error}`;
    return;
  }
  if (message.picture) {
    pictured(message);
    return;
  }
  Object.assign(state, {
    roots: message.roots, brackets: message.brackets, kinds: message.kinds,
    svg: message.svg, proof: message.proof, picked: -1, status: message.status, focused: -1,
    enclosed: Boolean(message.enclosed),
  });
  $('status').textContent = message.line;
  $('status').dataset.exit = message.status;
  // The strip's findings, as the list names them.
  $('legend-one').textContent = state.enclosed ? 'exactly one root (one, zero)' : 'one root (monotone)';
  $('legend-undecided').textContent = state.enclosed ? 'may hold roots (maybe)' : 'undecided';
  // The list first: its scrolling reads the layout, which is cheap only before other changes.
  renderList(true);
  drawPicture();
  if ($('which').value === 'root') $('which').value = 'bisection';
  $('which').options[1].disabled = true;
  showPasses();
  // For the benchmarks: from the edit to the page redrawn, and the walk alone in the worker.
  $('plot').dataset.redrawMs = (performance.now() - state.started).toFixed(2);
  $('plot').dataset.walkMs = message.walkMs.toFixed(2);
  document.body.dataset.walks = String(Number(document.body.dataset.walks || 0) + 1);
}

function cancel() {
  if (!state.busy) return;
  stopWalk();
  setBusy(false);
  state.roots = new Float64Array(0);
  renderList(true);
  $('status').textContent = 'cancelled: the list is not computed; change a value to search again';
}

// ---- the list, only the rows in view ----

const rowHeight = () => state.rowHeight || 24;
// Lists up to this long are whole in the page, for find-in-page; a longer one has the rows in
// view and `spare` more on each side. Every row is text to lay out and paint on each edit: 100
// roots whole cost more than a frame's time on this machine.
const allRows = 40;
const spare = 10;
// The tallest the list's box gets: Firefox draws no box taller than about 17.9 million pixels,
// and a million rows at 24 pixels would be 24 million. A longer list scrolls through its rows in
// proportion, a pixel of scrolling then moving by less than a row.
const tallest = 4e6;

function renderList(reset) {
  const list = $('roots');
  const view = $('roots-view');
  const count = state.roots.length;
  // Where the list and the table are scrolled is kept as they scroll: reading it here would
  // lay the page out once more on every edit.
  if (reset && state.listTop !== 0) view.scrollTop = state.listTop = 0;
  let first = 0;
  let last = count;
  let top = 0;
  let height = '';
  if (count > allRows) {
    const row = rowHeight();
    const inView = state.viewHeight / row;
    const total = Math.min(count * row, tallest);
    // The first row in view (a fraction of one) and where its top is in the list's box.
    const scrolled = state.listTop;
    const room = total - state.viewHeight;
    const at = room > 0 ? Math.min(1, scrolled / room) * Math.max(0, count - inView) : 0;
    first = Math.max(0, Math.floor(at) - spare, Math.ceil(at - scrolled / row));
    last = Math.min(count, first + Math.ceil(inView) + 2 * spare);
    top = scrolled + (first - at) * row;
    height = `${total}px`;
  }
  // Each set only when it changes: a new start numbers every row again.
  if (list.style.paddingTop !== `${top}px`) list.style.paddingTop = `${top}px`;
  if (list.style.height !== height) list.style.height = height;
  if (list.start !== first + 1) list.start = first + 1;
  const shown = digits();
  const items = list.children;
  if (items.length === last - first && items.length > 0) {
    // The same number of rows: their text changed in place, no new elements to lay out.
    for (let i = first; i < last; i += 1) {
      const item = items[i - first];
      const line = rowText(i, shown);
      if (item.firstChild.data !== line) item.firstChild.data = line;
      if (item.dataset.index !== String(i)) item.dataset.index = i;
      if (i === state.picked) item.setAttribute('aria-current', 'true');
      else if (item.hasAttribute('aria-current')) item.removeAttribute('aria-current');
      const stop = i === tabStop() ? '0' : '-1';
      if (item.getAttribute('tabindex') !== stop) item.setAttribute('tabindex', stop);
    }
  } else {
    // One string for the rows: far cheaper than an element at a time. Lines are digits and signs.
    let rows = '';
    for (let i = first; i < last; i += 1) {
      const line = rowText(i, shown);
      const current = i === state.picked ? ' aria-current="true"' : '';
      rows += `<li tabindex="${i === tabStop() ? 0 : -1}" data-index="${i}"${current}>${line}</li>`;
    }
    list.innerHTML = rows;
  }
  // The list's box is as tall as its rows (and its border), up to its most height, and lays
  // its rows out alone.
  const viewHeight = `${count * rowHeight() + 2}px`;
  if (view.style.height !== viewHeight) view.style.height = viewHeight;
  if (!state.rowHeight && list.firstChild) state.rowHeight = list.firstChild.getBoundingClientRect().height || 24;
}

// Row i's line at `shown` digits: a root as bisection-roots prints it, or an interval as
// bisection-roots --enclose does ("LO HI one").
function rowText(i, shown) {
  if (!state.enclosed) return callText('ex_line', state.roots[i], shown);
  return callText('ex_interval', state.brackets[2 * i], state.brackets[2 * i + 1], state.kinds[i], shown);
}

// The list is one Tab stop: the row last focused (or picked, or the first in view) takes it,
// and the arrow keys move through the rows.
function tabStop() {
  const items = $('roots').children;
  const first = items.length ? Number(items[0].dataset.index) : 0;
  const last = first + items.length - 1;
  const wanted = state.focused >= 0 ? state.focused : state.picked;
  return wanted >= first && wanted <= last ? wanted : first;
}

function focusRow(index) {
  if (index < 0 || index >= state.roots.length) return;
  state.focused = index;
  const view = $('roots-view');
  // A row not in the page yet: scroll it there first (rows are all one height).
  if (!$('roots').querySelector(`[data-index="${index}"]`)) {
    view.scrollTop = state.listTop = index * rowHeight();
    renderList(false);
  } else {
    renderList(false);
  }
  const item = $('roots').querySelector(`[data-index="${index}"]`);
  if (item) {
    item.focus();
    item.scrollIntoView({ block: 'nearest' });
  }
}

function pick(index) {
  state.picked = index;
  const option = $('which').options[1];
  option.disabled = false;
  option.textContent = `the ${state.enclosed ? 'interval' : 'root'} ${rowText(index, digits())}`;
  $('which').value = 'root';
  renderList(false);
  showPasses();
}

async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
  } catch (error) {
    const area = document.createElement('textarea');
    area.value = text;
    document.body.append(area);
    area.select();
    document.execCommand('copy');
    area.remove();
  }
  $('copied').textContent = `copied: ${text}`;
}

// ---- the picture ----

// The picture as the engine drew it, changed in place where it can be: the engine writes an
// element a line, and an edit usually changes a few of them (the titles, the curve, the marks),
// so only those are parsed and replaced; anything else is parsed whole. Fewer new elements are
// less to lay out and paint on each edit.
function drawPicture() {
  const plot = $('plot');
  const lines = state.svg.split('\n');
  const shown = state.svgLines;
  let changed = [];
  if (shown && shown.length === lines.length && $('picture').querySelector('svg')) {
    for (let i = 0; i < lines.length; i += 1) {
      if (lines[i] !== shown[i]) changed.push(i);
    }
    if (changed.some((i) => !state.lineNodes[i])) changed = null;
  } else {
    changed = null;
  }
  if (changed) {
    const holder = element('g', {});
    for (const i of changed) {
      holder.innerHTML = lines[i];
      const made = holder.firstElementChild;
      state.lineNodes[i].replaceWith(made);
      state.lineNodes[i] = made;
    }
  } else {
    drawWhole(plot, lines);
  }
  state.svgLines = lines;
  drawProof();
  drawPass();
  drawHandles();
  describePicture();
}

const startTag = /<[A-Za-z]/g;
const leafLine = /^<([A-Za-z]+)\b.*(\/>|<\/\1>)$/;

function drawWhole(plot, lines) {
  const holder = $('picture');
  holder.innerHTML = state.svg;
  state.lineNodes = [];
  state.proofShown = null;
  const svg = holder.querySelector('svg');
  if (!svg) return;
  // Each line's element, where the line is one element whole (not a group's start or end).
  const walker = document.createTreeWalker(svg, NodeFilter.SHOW_ELEMENT);
  let node = svg;
  for (const line of lines) {
    const tags = (line.match(startTag) || []).length;
    let first = null;
    for (let k = 0; k < tags; k += 1) {
      if (k > 0 || line !== lines[0]) node = walker.nextNode();
      if (k === 0) first = node;
    }
    state.lineNodes.push(tags === 1 && leafLine.test(line) ? first : null);
  }
  svg.removeAttribute('width');
  svg.removeAttribute('height');
  svg.setAttribute('role', 'img');
  // The box's shape is the picture's own, known before the picture is laid out.
  const [, , boxWidth, boxHeight] = svg.getAttribute('viewBox').split(' ').map(Number);
  plot.style.aspectRatio = `${boxWidth} / ${boxHeight}`;
  state.pictureHeight = boxHeight;
  const [, top] = state.layout;
  const proof = element('g', { id: 'proof' });
  for (const kind of ['empty', 'one', 'undecided']) {
    proof.append(element('path', { class: `proof-${kind}` }));
  }
  svg.append(proof, element('g', { id: 'pass-marks' }), element('rect', {
    id: 'box', x: 0, y: top, width: 0, height: state.layout[3], visibility: 'hidden',
  }));
}

// The picture's text alternative: the equation, the interval and what the search concluded.
function describePicture() {
  const svg = $('plot').querySelector('svg');
  if (!svg || !state.words) return;
  const shown = state.view ? `; shown from x = ${state.view[0]} to ${state.view[1]}` : '';
  svg.setAttribute('aria-label', `${state.equation} on [${state.words[5]}, ${state.words[6]}]: ` +
    `${$('status').textContent}${shown}`);
}

// The two ends as handles on the x axis, where the view shows them (at its edge, marked, when
// beyond it).
function drawHandles() {
  if (!state.words || !state.pictureHeight) return;
  const [left, top, columns, rows, width] = state.layout;
  const [lo, hi] = shownEnds();
  // Under the x axis's numbers, a stem up to the axis.
  const below = 22;
  for (const [id, key] of [['handle-lo', 5], ['handle-hi', 6]]) {
    const handle = $(id);
    const word = state.words[key];
    const end = state.ends[key - 5];
    const column = call('ex_column', end, lo, hi);
    const at = Math.max(0, Math.min(columns, column));
    handle.style.left = `${((left + at + 0.5) / width) * 100}%`;
    handle.style.top = `${((top + rows + below) / state.pictureHeight) * 100}%`;
    handle.classList.toggle('beyond', column < 0 || column >= columns);
    handle.setAttribute('aria-valuenow', String(end));
    handle.setAttribute('aria-valuetext', word);
    // The range the handle moves over, the end itself included where it lies beyond the view.
    handle.setAttribute('aria-valuemin', String(Math.min(lo, end)));
    handle.setAttribute('aria-valuemax', String(Math.max(hi, end)));
    handle.hidden = false;
  }
}

// The strip above the frame: what the walk proved of each column, a path for each finding.
function drawProof() {
  const proof = $('proof');
  if (!proof || state.proofShown === state.proof) return;
  state.proofShown = state.proof;
  const [left, top] = state.layout;
  const runs = { e: '', i: '', u: '' };
  for (let i = 0; i < state.proof.length;) {
    let j = i;
    while (j < state.proof.length && state.proof[j] === state.proof[i]) j += 1;
    if (state.proof[i] in runs) {
      runs[state.proof[i]] += `M${left + i} ${top - 9}h${j - i}v6h${i - j}z`;
    }
    i = j;
  }
  const paths = proof.children;
  paths[0].setAttribute('d', runs.e);
  paths[1].setAttribute('d', runs.i);
  paths[2].setAttribute('d', runs.u);
}

function element(name, attributes) {
  const made = document.createElementNS('http://www.w3.org/2000/svg', name);
  for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, value);
  return made;
}

// The column of the frame under a pointer, from the picture's own scale.
function columnAt(event) {
  const svg = $('plot').querySelector('svg');
  const box = svg.getBoundingClientRect();
  const [left, , columns, , width] = state.layout;
  const column = Math.floor((event.clientX - box.left) * (width / box.width)) - left;
  return Math.max(0, Math.min(columns - 1, column));
}

// A new view of x from the engine: a box, a zoom about a column, or a pan. The problem, the
// list and the passes stay as they are.
function view(first, last, scale) {
  if (!state.words) return;
  const ends = callText('ex_view', first, last, scale, ...shownEnds());
  if (ends === '') return;
  setView(ends.split('\n'));
}

function setView(ends) {
  state.view = ends;
  if (state.view && state.view.join() === wholeView().join()) state.view = null;
  record(state.words, true);
  flushRecord();
  drawView();
}

// The interval's ends as the view of it writes them.
function wholeView() {
  const [lo, hi] = state.ends;
  const [a, b] = [Math.min(lo, hi), Math.max(lo, hi)];
  return [callText('ex_end_at', 0, 0, 0, a, b), callText('ex_end_at', state.layout[2], 0, 0, a, b)];
}

function reset() {
  state.following = false;
  $('follow').setAttribute('aria-pressed', 'false');
  if (state.view) setView(null);
}

// Where a pointer is over the frame, in columns from its left edge (fractions, and beyond the
// frame, kept: a pan may be dragged past its edges). The picture's box, not the picture, which
// moves as it is panned.
function columnsAt(event) {
  const box = $('plot').getBoundingClientRect();
  const [left, , , , width] = state.layout;
  return (event.clientX - box.left) * (width / box.width) - left;
}

// The wheel zooms about the pointer; a drag draws a box that becomes the interval; a drag with
// Shift held pans, the picture following the pointer until it is let go.
function setUpPointer() {
  const plot = $('plot');
  let from = null;
  let panning = null;
  plot.addEventListener('wheel', (event) => {
    if (!plot.querySelector('svg')) return;
    event.preventDefault();
    view(columnAt(event), -1, event.deltaY > 0 ? 2 : 0.5);
  }, { passive: false });
  // Touches on the picture: two of them pinch the view, zoomed about their middle each time
  // their distance has changed by a tenth.
  const touches = new Map();
  let pinch = null;
  const spread = () => {
    const [a, b] = [...touches.values()];
    return { distance: Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY),
      middle: { clientX: (a.clientX + b.clientX) / 2 } };
  };
  const untouch = (event) => {
    touches.delete(event.pointerId);
    if (touches.size < 2) pinch = null;
  };
  plot.addEventListener('pointerdown', (event) => {
    if (!plot.querySelector('svg') || event.button !== 0) return;
    if (event.pointerType === 'touch') {
      touches.set(event.pointerId, event);
      if (touches.size === 2) {
        from = null;
        if ($('box')) $('box').setAttribute('visibility', 'hidden');
        pinch = spread().distance;
        return;
      }
    }
    if (event.shiftKey) {
      panning = { at: columnsAt(event), x: event.clientX };
      plot.classList.add('panning');
    } else {
      from = columnAt(event);
    }
    plot.setPointerCapture(event.pointerId);
  });
  plot.addEventListener('pointermove', (event) => {
    if (touches.has(event.pointerId)) touches.set(event.pointerId, event);
    if (pinch) {
      const now = spread();
      if (now.distance > 0 && Math.abs(now.distance / pinch - 1) >= 0.1) {
        view(columnAt(now.middle), -1, pinch / now.distance);
        pinch = now.distance;
      }
      return;
    }
    if (panning) {
      plot.querySelector('svg').style.transform = `translateX(${event.clientX - panning.x}px)`;
      return;
    }
    if (from === null) return;
    const to = columnAt(event);
    const box = $('box');
    box.setAttribute('x', state.layout[0] + Math.min(from, to));
    box.setAttribute('width', Math.abs(to - from) + 1);
    box.setAttribute('visibility', 'visible');
  });
  const endPan = (event) => {
    const by = Math.round(panning.at - columnsAt(event));
    panning = null;
    plot.classList.remove('panning');
    plot.querySelector('svg').style.transform = '';
    if (by !== 0) view(by, -1, 0);
  };
  plot.addEventListener('pointerup', (event) => {
    const pinched = pinch !== null || touches.size > 1;
    untouch(event);
    if (pinched) return;
    if (panning) {
      endPan(event);
      return;
    }
    if (from === null) return;
    const to = columnAt(event);
    const start = from;
    from = null;
    if (Math.abs(to - start) >= 3) view(start, to, 0);
    else if ($('box')) $('box').setAttribute('visibility', 'hidden');
  });
  plot.addEventListener('pointercancel', (event) => {
    untouch(event);
    if (panning) {
      panning = null;
      plot.classList.remove('panning');
      plot.querySelector('svg').style.transform = '';
    }
    from = null;
  });
  plot.addEventListener('keydown', (event) => {
    const middle = state.layout[2] >> 1;
    const step = state.layout[2] / 10;
    const actions = {
      ArrowLeft: () => view(-step, -1, 0), ArrowRight: () => view(step, -1, 0),
      '+': () => view(middle, -1, 0.5), '=': () => view(middle, -1, 0.5),
      '-': () => view(middle, -1, 2), 0: reset,
    };
    if (actions[event.key]) {
      event.preventDefault();
      actions[event.key]();
    }
  });
}

// ---- the ends as handles ----

// A redraw a frame at most while an end moves: the last position asked for wins.
function moveEnd(key, word) {
  if (!word || $(key).value === word) return;
  $(key).value = word;
  // The engine's own text of the end (Number reads it), for a key pressed before the redraw.
  state.ends[key === 'lo' ? 0 : 1] = Number(word);
  if (state.moveFrame) return;
  state.moveFrame = requestAnimationFrame(() => {
    state.moveFrame = 0;
    if (update(!state.editing)) state.editing = true;
    // For the benchmark: from the pointer's move to this frame drawn (a task runs once the
    // frame's style, layout and paint are done).
    const moved = state.lastMove;
    setTimeout(() => {
      const plot = $('plot');
      plot.dataset.moveMs = (performance.now() - moved).toFixed(2);
      plot.dataset.moves = String(Number(plot.dataset.moves || 0) + 1);
    }, 0);
  });
}

// An end's handle: dragged with a mouse, a pen or a finger, or moved with the arrow keys (a
// column's worth of x, ten with Shift). The view holds still while an end moves.
function setUpHandle(id, key) {
  const handle = $(id);
  const freeze = () => {
    if (!state.view && state.words) state.view = wholeView();
  };
  let dragging = false;
  handle.addEventListener('pointerdown', (event) => {
    if (event.button !== 0) return;
    event.stopPropagation();
    event.preventDefault();
    freeze();
    dragging = true;
    state.editing = false;
    handle.setPointerCapture(event.pointerId);
    handle.focus();
  });
  handle.addEventListener('pointermove', (event) => {
    if (!dragging) return;
    event.stopPropagation();
    // For the benchmark: when the move came (the frame after it is told on the plot).
    state.lastMove = event.timeStamp;
    const column = Math.max(0, Math.min(state.layout[2], Math.round(columnsAt(event))));
    moveEnd(key, callText('ex_end_at', column, 0, 0, ...shownEnds()));
  });
  const drop = (event) => {
    if (!dragging) return;
    event.stopPropagation();
    dragging = false;
    state.editing = false;
    flushRecord();
  };
  handle.addEventListener('pointerup', drop);
  handle.addEventListener('pointercancel', drop);
  handle.addEventListener('keydown', (event) => {
    const by = { ArrowLeft: -1, ArrowDown: -1, ArrowRight: 1, ArrowUp: 1 }[event.key];
    if (!by || !state.words) return;
    event.preventDefault();
    event.stopPropagation();
    freeze();
    const word = callText('ex_end_at', 0, state.ends[key === 'lo' ? 0 : 1], by * (event.shiftKey ? 10 : 1),
      ...shownEnds());
    moveEnd(key, word);
  });
  handle.addEventListener('keyup', () => {
    state.editing = false;
    flushRecord();
  });
}

// ---- the passes ----

function showFirst() {
  call('ex_first');
  $('first').textContent = `bisection prints: ${callText('ex_text')}`;
}

function showPasses() {
  stopPlaying();
  if (!state.words) return;
  readWords(engine, state.words.join('\n'));
  let lo = Number.NaN;
  let hi = Number.NaN;
  let note = '';
  if ($('which').value === 'root' && state.picked >= 0) {
    // A root of a sign change (roots::Kind 0), or an interval with one root (roots::Enclosed
    // 0): the passes from its bracket.
    const kind = state.kinds[state.picked];
    if (kind === 0) {
      lo = state.brackets[2 * state.picked];
      hi = state.brackets[2 * state.picked + 1];
    } else if (!state.enclosed) {
      note = 'this root has no sign change about it: no passes narrowed it';
    } else {
      note = kind === 2 ? 'the residual is exactly 0 here: no passes narrowed it'
        : 'this interval may hold roots: no passes narrow it';
    }
  }
  let text = `${note}\n\n\n-1`;
  if (note === '') text = Number.isNaN(lo) ? callText('ex_passes', 0, 0, 1) : callText('ex_passes', lo, hi, 0);
  // The table, a blank line, the rows (none where the bracket is no wider than EPS), a blank
  // line and the prediction.
  const end = text.lastIndexOf('\n');
  const predicted = text.slice(end + 1);
  const blank = text.indexOf('\n\n');
  const table = text.slice(0, blank);
  const rows = text.slice(blank + 2, end);
  const lines = table.split('\n');
  // The table's sentences: the first (up to its heading) and the last (from "stopped:").
  const heading = lines.findIndex((line) => /^\s*pass\s/.test(line));
  const stopped = lines.findIndex((line) => line.startsWith('stopped: '));
  const sentence = (from, to) => lines.slice(from, to).map((line) => line.trim()).join(' ');
  state.intro = heading >= 0 ? sentence(0, heading) : note;
  state.stopped = stopped >= 0 ? sentence(stopped) : '';
  state.predicted = Number(predicted);
  state.passes = rows.split('\n').filter(Boolean).map((line) => line.split('\t'));
  // The same passes again (the picture redrawn for a new width or view): the lesson goes on
  // where it was.
  const key = `${state.words.join('\n')}\n${$('which').value}\n${state.picked}`;
  const kept = key === state.passesKey ? Math.min(state.pass, state.passes.length) : 1;
  state.passesKey = key;
  state.pass = state.passes.length ? Math.max(1, kept) : 0;
  $('pass-intro').textContent = state.intro;
  $('table').querySelector('tbody').replaceChildren();
  state.rowsShown = 0;
  drawPass();
}

// A row of the table: the pass, its ends and midpoint, the signs of f there as text and in
// colour, f(mid), the width and the bound on the error.
function passRow(pass) {
  const [, , , signs, number, lo, hi, mid, fMid, width, bound] = pass;
  const row = document.createElement('tr');
  const cell = (text, className) => {
    const td = document.createElement('td');
    td.textContent = text;
    if (className) td.className = className;
    row.append(td);
  };
  const sign = (ch) => {
    const words = { '+': ['+', 'plus'], '-': ['\u2212', 'minus'], 0: ['0', 'zero'] }[ch];
    cell(words[0], `sign ${words[1]}`);
  };
  cell(number);
  cell(lo);
  sign(signs[0]);
  cell(mid);
  sign(signs[1]);
  cell(hi);
  sign(signs[2]);
  cell(fMid);
  cell(width);
  cell(bound);
  row.dataset.pass = number;
  return row;
}

// Shows passes 1 to the current one: Step adds a row, Back takes the last away; the picture
// shows the current pass. `follow`: the row in view (a layout, so not on every edit).
function drawPass(follow = false) {
  const body = $('table').querySelector('tbody');
  while (state.rowsShown > state.pass) {
    body.lastElementChild.remove();
    state.rowsShown -= 1;
  }
  while (state.rowsShown < state.pass) {
    body.append(passRow(state.passes[state.rowsShown]));
    state.rowsShown += 1;
  }
  for (const row of body.querySelectorAll('.current')) row.classList.remove('current');
  const current = body.lastElementChild;
  if (current) current.classList.add('current');
  // The current row in view within the table, without moving the page.
  const view = $('table-view');
  if (follow && current && current.offsetTop + current.offsetHeight > view.scrollTop + view.clientHeight) {
    view.scrollTop = current.offsetTop + current.offsetHeight - view.clientHeight;
  }
  const total = state.passes.length;
  const predicted = state.predicted >= 0
    ? `; predicted \u2308log\u2082(|hi \u2212 lo| / EPS)\u2309 = ${state.predicted}` : '';
  $('pass-number').textContent = total ? `pass ${state.pass} of ${total}${predicted}` : 'no passes';
  $('pass-stop').textContent = total && state.pass === total ? state.stopped : '';
  drawWidths();
  const marks = $('pass-marks');
  if (!marks) return;
  const pass = state.passes[state.pass - 1];
  if (!pass) {
    marks.replaceChildren();
    return;
  }
  if (state.following && follow !== 'view') {
    const ends = callText('ex_view', state.layout[2] >> 1, -1, 1.25, Number(pass[0]), Number(pass[1]));
    if (ends !== '' && (!state.view || ends !== state.view.join('\n'))) {
      setView(ends.split('\n'));
      return;
    }
  }
  marks.innerHTML = callText('ex_pass_marks', Number(pass[0]), Number(pass[1]), Number(pass[2]),
    pass[3], ...shownEnds());
}

// The width of the bracket against the pass, on a log scale: each pass halves it, so pass k's
// dot is k − 1 halvings below the first; the dashed line is EPS, at the predicted passes.
function drawWidths() {
  const svg = $('widths');
  const total = Math.max(state.passes.length, state.predicted, 1);
  const [w, h, pad] = [240, 90, 14];
  const x = (k) => pad + ((k - 1) / Math.max(1, total - 1)) * (w - 2 * pad);
  const y = (halvings) => pad + (halvings / Math.max(1, total)) * (h - 2 * pad);
  const parts = [];
  let path = '';
  for (let k = 1; k <= state.pass; k += 1) path += `${k === 1 ? 'M' : 'L'}${x(k).toFixed(1)} ${y(k - 1).toFixed(1)}`;
  if (path) parts.push(element('path', { d: path, class: 'width-line' }));
  for (let k = 1; k <= state.pass; k += 1) {
    parts.push(element('circle', { cx: x(k).toFixed(1), cy: y(k - 1).toFixed(1), r: 2.5, class: 'width-dot' }));
  }
  if (state.predicted >= 0) {
    parts.push(element('line', { x1: pad, x2: w - pad, y1: y(state.predicted), y2: y(state.predicted), class: 'eps-line' }));
    const label = element('text', { x: w - pad, y: y(state.predicted) - 3, 'text-anchor': 'end', class: 'eps-label' });
    label.textContent = 'EPS';
    parts.push(label);
  }
  const axis = element('text', { x: pad, y: 10, class: 'eps-label' });
  axis.textContent = 'width (log scale) by pass';
  parts.push(axis);
  svg.replaceChildren(...parts);
}

function stepPass(by) {
  if (!state.passes.length) return;
  state.pass = Math.max(1, Math.min(state.passes.length, state.pass + by));
  drawPass(true);
}

function stopPlaying() {
  clearInterval(state.playing);
  state.playing = null;
  $('play').textContent = 'Play';
}

function play() {
  if (state.playing) {
    stopPlaying();
    return;
  }
  if (state.pass >= state.passes.length) {
    state.pass = 1;
    drawPass(true);
  }
  $('play').textContent = 'Pause';
  const tick = () => {
    if (state.pass >= state.passes.length) {
      stopPlaying();
      return;
    }
    stepPass(1);
  };
  state.playing = setInterval(tick, 1000 / Number($('speed').value));
}

// ---- the command line and the picture's file ----

function shellWord(word) {
  return /^[A-Za-z0-9._+-]+$/.test(word) ? word : `'${word.replaceAll("'", "'\\''")}'`;
}

function commandLine() {
  const words = keys.map((key) => $(key).value);
  const options = digits() !== 5 ? [`--digits=${digits()}`] : [];
  if (enclosing()) options.push('--enclose');
  // A word such as "-inf" would be taken for an option: "--" ends them.
  if (words.some((word) => /^-[^0-9.]/.test(word))) options.push('--');
  return ['bisection-roots', ...options, ...words.map(shellWord)].join(' ');
}

function downloadSvg() {
  if (!state.svg) return;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([state.svg], { type: 'image/svg+xml' }));
  link.download = 'bisection-roots.svg';
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// ---- the screen ----

// The width the picture is drawn at, from 300 to 800: its box's in CSS pixels, up to a ninth more,
// so that its text of 11 is 9 CSS pixels at least; presenting, so that it is 18 where it can be.
function pictureWidth() {
  const shown = $('plot').clientWidth || 800;
  const least = document.body.classList.contains('present') ? 18 : 9;
  return Math.max(300, Math.min(800, Math.floor((shown * 11) / least)));
}

// The picture and the table alone, large, for a projector.
function present(on) {
  document.body.classList.toggle('present', on);
  $('present').setAttribute('aria-pressed', String(on));
  $('present').textContent = on ? 'Leave presentation (Esc)' : 'Present (P)';
}

// What the kinds of the intervals mean, shown while the list is of them.
function showEncloseHelp() {
  $('enclose-help').hidden = !enclosing();
}

// ---- start ----

async function start() {
  engine = await createEngine();
  state.layout = callText('ex_layout', pictureWidth()).split(' ').map(Number);
  $('problem').addEventListener('submit', (event) => event.preventDefault());
  for (let n = 0; n <= 17; n += 1) $('digits').add(new Option(String(n), String(n)));
  $('digits').value = '5';
  loadHash();
  for (const key of keys) {
    $(key).addEventListener('input', () => {
      if (update(!state.editing)) state.editing = true;
    });
    $(key).addEventListener('change', () => {
      state.editing = false;
      flushRecord();
    });
  }
  $('enclose').addEventListener('change', () => {
    showEncloseHelp();
    if (!state.words) return;
    record(state.words, true);
    flushRecord();
    readWords(engine, state.words.join('\n'));
    if (!walkAtOnce()) startWalk(state.words);
  });
  $('digits').addEventListener('change', () => {
    if (state.words) record(state.words, true);
    flushRecord();
    renderList(false);
    if (state.picked >= 0) pick(state.picked);
  });
  new ResizeObserver(() => {
    const width = pictureWidth();
    if (width === state.layout[4]) return;
    state.layout = callText('ex_layout', width).split(' ').map(Number);
    if (!state.words || state.busy) return;
    readWords(engine, state.words.join('\n'));
    if (state.view) drawView();
    else if (!walkAtOnce()) startWalk(state.words);
  }).observe($('plot'));
  $('present').addEventListener('click', () => present(!document.body.classList.contains('present')));
  document.addEventListener('keydown', (event) => {
    if (event.target.closest('input, select, textarea') || event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.key === 'p') present(!document.body.classList.contains('present'));
    else if (event.key === 'Escape' && document.body.classList.contains('present')) present(false);
  });
  $('whole').addEventListener('click', reset);
  $('follow').addEventListener('click', () => {
    state.following = !state.following;
    $('follow').setAttribute('aria-pressed', String(state.following));
    drawPass();
  });
  new ResizeObserver(([entry]) => {
    if (entry.contentRect.height === state.viewHeight) return;
    state.viewHeight = entry.contentRect.height;
    if (state.roots.length > allRows) renderList(false);
  }).observe($('roots-view'));
  $('roots-view').addEventListener('scroll', () => {
    state.listTop = $('roots-view').scrollTop;
    if (state.roots.length > allRows) renderList(false);
  });
  $('roots').addEventListener('click', (event) => {
    const item = event.target.closest('li');
    if (item) pick(Number(item.dataset.index));
  });
  $('roots').addEventListener('dblclick', (event) => {
    const item = event.target.closest('li');
    if (item) copyText(item.textContent);
  });
  const moves = {
    ArrowDown: (i) => i + 1, ArrowUp: (i) => i - 1, Home: () => 0,
    End: () => state.roots.length - 1, PageDown: (i) => Math.min(state.roots.length - 1, i + 10),
    PageUp: (i) => Math.max(0, i - 10),
  };
  $('roots').addEventListener('focusin', (event) => {
    const item = event.target.closest('li');
    if (item) state.focused = Number(item.dataset.index);
  });
  $('roots').addEventListener('keydown', (event) => {
    const item = event.target.closest('li');
    if (!item) return;
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      pick(Number(item.dataset.index));
    } else if (event.key === 'c' || ((event.ctrlKey || event.metaKey) && event.key === 'c')) {
      copyText(item.textContent);
    } else if (moves[event.key]) {
      event.preventDefault();
      focusRow(moves[event.key](Number(item.dataset.index)));
    }
  });
  $('which').addEventListener('change', showPasses);
  $('step').addEventListener('click', () => { stopPlaying(); stepPass(1); });
  $('back').addEventListener('click', () => { stopPlaying(); stepPass(-1); });
  $('play').addEventListener('click', play);
  $('speed').addEventListener('input', () => { if (state.playing) { stopPlaying(); play(); } });
  $('cancel').addEventListener('click', cancel);
  $('copy-command').addEventListener('click', () => copyText(commandLine()));
  $('download-svg').addEventListener('click', downloadSvg);
  $('zoom-in').addEventListener('click', () => view(state.layout[2] >> 1, -1, 0.5));
  $('zoom-out').addEventListener('click', () => view(state.layout[2] >> 1, -1, 2));
  $('pan-left').addEventListener('click', () => view(-state.layout[2] / 10, -1, 0));
  $('pan-right').addEventListener('click', () => view(state.layout[2] / 10, -1, 0));
  window.addEventListener('popstate', () => {
    state.pendingRecord = null;  // the history's own entry, not the edit before it
    loadHash();
    state.editing = false;
    update(false);
  });
  setUpPointer();
  setUpHandle('handle-lo', 'lo');
  setUpHandle('handle-hi', 'hi');
  update(false);
  document.body.dataset.ready = 'true';
}

start();
