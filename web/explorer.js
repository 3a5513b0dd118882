'use strict';
// The page: fields, list, picture and passes. Every number and picture comes from the engine
// (the project's libraries in WebAssembly); this script only moves text and pixels about.

const keys = ['a', 'b', 'c', 'd', 'eps', 'lo', 'hi'];
const $ = (id) => document.getElementById(id);
const engineText = $('engine').textContent;
const { createEngine, takeWalk, walkHere } =
  new Function(engineText + '\nreturn { createEngine, takeWalk, walkHere };')();
const workerUrl = URL.createObjectURL(
  new Blob([engineText, '\n', $('worker').textContent], { type: 'text/javascript' }));

let engine = null;
const call = (name, ...args) => engine.ccall(name, 'number', args.map((a) =>
  typeof a === 'string' ? 'string' : 'number'), args);
const callText = (name, ...args) => engine.ccall(name, 'string', args.map((a) =>
  typeof a === 'string' ? 'string' : 'number'), args);

const state = {
  words: null,       // the seven words of the problem shown
  typedEnds: null,   // the ends as typed, where Reset goes back to
  roots: new Float64Array(0), brackets: new Float64Array(0), kinds: new Uint8Array(0),
  svg: '', proof: '', picked: -1,
  passes: [], pass: 0, playing: null,
  layout: null,
  walk: 0, worker: null, busy: false, editing: false, started: 0,
  listTop: 0, tableTop: 0,  // how far the list and the passes table are scrolled
  viewHeight: 256,  // the list's view's height, as its resizes tell it
  pendingRecord: null,  // the address an edit gave, until it goes into the history
};

const digits = () => Number($('digits').value);

// ---- the address ----

function hashOf(words) {
  const parts = keys.map((key, i) => `${key}=${encodeURIComponent(words[i])}`);
  if (digits() !== 5) parts.push(`digits=${digits()}`);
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
  if (pending.push) {
    history.pushState(null, '', pending.hash);
  } else {
    history.replaceState(null, '', pending.hash);
  }
}

// ---- reading the fields ----

function readFields() {
  const words = keys.map((key) => $(key).value);
  const fault = call('ex_read', words.join('\n'));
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
  $('equation').textContent = callText('ex_text');
  return words;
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
  const pushed = record(words, push);
  state.words = words;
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
  const status = call('ex_walk', walkHere.roots, walkHere.work);
  const walkMs = performance.now() - started;
  if (call('ex_capped')) return false;
  walked({ id: state.walk, ...takeWalk(engine, status, walkMs) });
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
}

function startWalk(words) {
  stopWalk();
  if (!state.worker) {
    state.worker = new Worker(workerUrl);
    state.worker.onmessage = (event) => walked(event.data);
  }
  state.walk += 1;
  state.busy = true;
  state.worker.postMessage({ id: state.walk, words: words.join('\n') });
  $('progress').value = 0;
  state.progressTimer = setTimeout(() => { $('progress-row').hidden = false; }, 100);
  $('status').textContent = 'searching…';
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
  if (message.error) {
    $('status').textContent = `not computed: ${message.error}`;
    return;
  }
  Object.assign(state, {
    roots: message.roots, brackets: message.brackets, kinds: message.kinds,
    svg: message.svg, proof: message.proof, picked: -1,
  });
  $('status').textContent = message.line;
  $('status').dataset.exit = message.status;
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
      const line = callText('ex_line', state.roots[i], shown);
      if (item.firstChild.data !== line) item.firstChild.data = line;
      if (item.dataset.index !== String(i)) item.dataset.index = i;
      if (i === state.picked) item.setAttribute('aria-current', 'true');
      else if (item.hasAttribute('aria-current')) item.removeAttribute('aria-current');
    }
  } else {
    // One string for the rows: far cheaper than an element at a time. Lines are digits and signs.
    let rows = '';
    for (let i = first; i < last; i += 1) {
      const line = callText('ex_line', state.roots[i], shown);
      const current = i === state.picked ? ' aria-current="true"' : '';
      rows += `<li tabindex="0" data-index="${i}"${current}>${line}</li>`;
    }
    list.innerHTML = rows;
  }
  // The list's box is as tall as its rows (and its border), up to its most height, and lays
  // its rows out alone.
  const viewHeight = `${count * rowHeight() + 2}px`;
  if (view.style.height !== viewHeight) view.style.height = viewHeight;
  if (!state.rowHeight && list.firstChild) state.rowHeight = list.firstChild.getBoundingClientRect().height || 24;
}

function pick(index) {
  state.picked = index;
  const option = $('which').options[1];
  option.disabled = false;
  option.textContent = `the root ${callText('ex_line', state.roots[index], digits())}`;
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
  if (shown && shown.length === lines.length && plot.querySelector('svg')) {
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
}

const startTag = /<[A-Za-z]/g;
const leafLine = /^<([A-Za-z]+)\b.*(\/>|<\/\1>)$/;

function drawWhole(plot, lines) {
  plot.innerHTML = state.svg;
  state.lineNodes = [];
  state.proofShown = null;
  const svg = plot.querySelector('svg');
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
  plot.style.aspectRatio = svg.getAttribute('viewBox').split(' ').slice(2).join(' / ');
  const [, top] = state.layout;
  const proof = element('g', { id: 'proof' });
  for (const kind of ['empty', 'one', 'undecided']) {
    proof.append(element('path', { class: `proof-${kind}` }));
  }
  svg.append(proof, element('g', { id: 'pass-marks' }), element('rect', {
    id: 'box', x: 0, y: top, width: 0, height: state.layout[3], visibility: 'hidden',
  }));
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

// A new view of the interval from the engine: a box, a zoom about a column, or a pan.
function view(first, last, scale) {
  if (!state.words) return;
  call('ex_read', state.words.join('\n'));
  const ends = callText('ex_view', first, last, scale);
  if (ends === '') return;
  const [lo, hi] = ends.split('\n');
  if (!state.typedEnds) state.typedEnds = [state.words[5], state.words[6]];
  $('lo').value = lo;
  $('hi').value = hi;
  update(true);
}

function reset() {
  if (!state.typedEnds) return;
  [$('lo').value, $('hi').value] = state.typedEnds;
  state.typedEnds = null;
  update(true);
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
  plot.addEventListener('pointerdown', (event) => {
    if (!plot.querySelector('svg') || event.button !== 0) return;
    if (event.shiftKey) {
      panning = { at: columnsAt(event), x: event.clientX };
      plot.classList.add('panning');
    } else {
      from = columnAt(event);
    }
    plot.setPointerCapture(event.pointerId);
  });
  plot.addEventListener('pointermove', (event) => {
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
  plot.addEventListener('pointercancel', () => {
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

// ---- the passes ----

function showFirst() {
  call('ex_first');
  $('first').textContent = `bisection prints: ${callText('ex_text')}`;
}

function showPasses() {
  stopPlaying();
  if (!state.words) return;
  call('ex_read', state.words.join('\n'));
  let lo = Number.NaN;
  let hi = Number.NaN;
  let note = '';
  if ($('which').value === 'root' && state.picked >= 0) {
    if (state.kinds[state.picked] === 0) {
      lo = state.brackets[2 * state.picked];
      hi = state.brackets[2 * state.picked + 1];
    } else {
      note = 'this root has no sign change about it: no passes narrowed it';
    }
  }
  let text = `${note}\n\n`;
  if (note === '') text = Number.isNaN(lo) ? callText('ex_passes', 0, 0, 1) : callText('ex_passes', lo, hi, 0);
  const [table, marks] = text.split('\n\n');
  state.passes = marks.split('\n').filter(Boolean).map((line) => line.split(' '));
  const lines = table.split('\n');
  const rows = $('table').children;
  // Each row's pass: a row that starts with a pass's number starts it, and the rows indented
  // under it (a narrow table breaks a pass in two) are its too, up to a row that is not.
  const passOf = [];
  let current;
  for (const line of lines) {
    const number = /^\s*(\d+)\s/.exec(line);
    if (number && Number(number[1]) <= state.passes.length) current = number[1];
    else if (!/^\s/.test(line)) current = undefined;
    passOf.push(current);
  }
  const pass = (i) => passOf[i];
  if (rows.length === lines.length) {
    // As many lines as shown: each changed in place, as the list's rows are.
    lines.forEach((line, i) => {
      const row = rows[i];
      if (row.firstChild.data !== line + '\n') row.firstChild.data = line + '\n';
      if (row.dataset.pass !== pass(i)) {
        if (pass(i) === undefined) delete row.dataset.pass;
        else row.dataset.pass = pass(i);
      }
    });
  } else {
    $('table').replaceChildren(...lines.map((line, i) => {
      const row = document.createElement('span');
      row.textContent = line + '\n';
      if (pass(i) !== undefined) row.dataset.pass = pass(i);
      return row;
    }));
  }
  state.pass = state.passes.length ? 1 : 0;
  if (state.tableTop !== 0) $('table').scrollTop = state.tableTop = 0;
  drawPass();
}

// Draws the current pass; `follow`: scrolls the table to its row (which costs a layout, so
// not on every edit).
function drawPass(follow = false) {
  const marks = $('pass-marks');
  const table = $('table');
  for (const row of table.querySelectorAll('.current')) row.classList.remove('current');
  const passRows = table.querySelectorAll(`[data-pass="${state.pass}"]`);
  for (const row of passRows) row.classList.add('current');
  const current = passRows[0];
  // The current row in view within the table, without moving the page.
  if (follow && current && (current.offsetTop < table.scrollTop ||
      current.offsetTop + current.offsetHeight > table.scrollTop + table.clientHeight)) {
    table.scrollTop = current.offsetTop - table.clientHeight / 2;
  }
  $('pass-number').textContent = state.passes.length
    ? `pass ${state.pass} of ${state.passes.length}` : 'no passes';
  if (!marks) return;
  marks.replaceChildren();
  const pass = state.passes[state.pass - 1];
  if (!pass) return;
  const [left, top, , rows] = state.layout;
  const [lo, hi, mid] = pass.slice(0, 3).map(Number);
  const signs = pass[3];
  const x = (column) => left + column + 0.5;
  marks.append(
    element('rect', {
      class: 'bracket', x: left + Math.min(lo, hi), y: top, width: Math.abs(hi - lo) + 1, height: rows,
    }),
    element('line', { class: 'end', x1: x(lo), x2: x(lo), y1: top, y2: top + rows }),
    element('line', { class: 'end', x1: x(hi), x2: x(hi), y1: top, y2: top + rows }),
    element('line', { class: 'mid', x1: x(mid), x2: x(mid), y1: top, y2: top + rows }));
  const label = (column, sign, dy) => {
    const text = element('text', { class: 'sign', x: x(column), y: top + 14 + dy, 'text-anchor': 'middle' });
    text.textContent = sign === '-' ? '−' : sign;
    marks.append(text);
  };
  label(lo, signs[0], 0);
  label(hi, signs[1], 0);
  label(mid, signs[2], 16);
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
  if (state.pass >= state.passes.length) state.pass = 0;
  $('play').textContent = 'Pause';
  const tick = () => {
    if (state.pass >= state.passes.length) {
      stopPlaying();
      return;
    }
    stepPass(1);
  };
  tick();
  state.playing = setInterval(tick, 1000 / Number($('speed').value));
}

// ---- the command line and the picture's file ----

function shellWord(word) {
  return /^[A-Za-z0-9._+-]+$/.test(word) ? word : `'${word.replaceAll("'", "'\\''")}'`;
}

function commandLine() {
  const words = keys.map((key) => $(key).value);
  const options = digits() !== 5 ? [`--digits=${digits()}`] : [];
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

// ---- start ----

async function start() {
  engine = await createEngine();
  state.layout = callText('ex_layout').split(' ').map(Number);
  for (let n = 0; n <= 17; n += 1) $('digits').add(new Option(String(n), String(n)));
  $('digits').value = '5';
  loadHash();
  state.typedEnds = null;
  for (const key of keys) {
    $(key).addEventListener('input', () => {
      if (key === 'lo' || key === 'hi') state.typedEnds = null;
      if (update(!state.editing)) state.editing = true;
    });
    $(key).addEventListener('change', () => {
      state.editing = false;
      flushRecord();
    });
  }
  $('digits').addEventListener('change', () => {
    if (state.words) record(state.words, true);
    flushRecord();
    renderList(false);
    if (state.picked >= 0) pick(state.picked);
  });
  $('table').addEventListener('scroll', () => { state.tableTop = $('table').scrollTop; });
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
  $('roots').addEventListener('keydown', (event) => {
    const item = event.target.closest('li');
    if (!item) return;
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      pick(Number(item.dataset.index));
    } else if (event.key === 'c' || ((event.ctrlKey || event.metaKey) && event.key === 'c')) {
      copyText(item.textContent);
    } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      const next = event.key === 'ArrowDown' ? item.nextElementSibling : item.previousElementSibling;
      if (next) next.focus();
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
  $('reset').addEventListener('click', reset);
  window.addEventListener('popstate', () => {
    state.pendingRecord = null;  // the history's own entry, not the edit before it
    loadHash();
    state.typedEnds = null;
    state.editing = false;
    update(false);
  });
  setUpPointer();
  update(false);
  document.body.dataset.ready = 'true';
}

start();
