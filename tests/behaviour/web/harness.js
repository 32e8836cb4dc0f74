// The behaviour suite's side of the page: starts main, sends the suite's output and the driver's
// requests to run.mjs, and plays another program that puts a text on the clipboard and takes one
// from it.
'use strict';

let output = '';
let sending = Promise.resolve();

function flush() {
  if (output !== '') {
    const body = output;
    output = '';
    sending = sending.then(() => fetch('/out', { method: 'POST', body }));
  }
  return sending;
}
setInterval(flush, 250);

function finish(result) {
  flush().then(() => fetch('/exit', { method: 'POST', body: String(result) }));
}

// The box as a person reads it: title, text, icon, how many buttons and what the first says.
function readBox(id) {
  const box = document.querySelector('[data-handle="' + id + '"]');
  if (box === null || !box.open) return '';
  const buttons = box.querySelectorAll('button');
  const stop = box.querySelector('svg.vcl-stop');
  return [box.querySelector('.vcl-title').textContent, box.querySelector('.vcl-box-text').textContent,
    stop !== null && stop.getClientRects().length > 0 ? 'stop' : '', String(buttons.length),
    buttons.length > 0 ? buttons[0].textContent : ''].join('\x1f');
}

// eslint-disable-next-line no-unused-vars
async function HarnessAsk(request) {
  if (request.startsWith('box ')) return readBox(request.slice(4));
  if (request === 'type') return fetch('/drive', { method: 'POST', body: 'type ' + offered }).then((r) => r.text());
  if (request === 'copy' || request === 'paste') {
    const rect = document.getElementById('other-program').getBoundingClientRect();
    request += ' ' + Math.round(rect.left + rect.width / 2) + ' ' + Math.round(rect.top + rect.height / 2);
  }
  await flush();
  pastedOut = '';
  const response = await fetch('/drive', { method: 'POST', body: request });
  const answer = await response.text();
  return request.startsWith('paste ') ? pastedOut : answer;
}

let offered = '';
// eslint-disable-next-line no-unused-vars
function HarnessOffer(utf8) {
  offered = new TextDecoder().decode(utf8);
  document.getElementById('other-program').value = 'ein Text';
}
document.getElementById('other-program').addEventListener('copy', (event) => {
  event.clipboardData.setData('text/plain', offered);
  event.preventDefault();
});
// What the other program gets when the user pastes there.
let pastedOut = '';
document.getElementById('other-program').addEventListener('paste', (event) => {
  pastedOut = event.clipboardData.getData('text/plain');
  event.preventDefault();
});

// eslint-disable-next-line no-var
var Module = {
  print: (text) => { output += text + '\n'; },
  printErr: (text) => { output += text + '\n'; },
  onAbort: (what) => finish('abort ' + what),
  onRuntimeInitialized: () => {
    const args = ['behaviour_tests'];
    const filter = new URLSearchParams(location.search).get('filter');
    if (filter) args.push('--gtest_filter=' + filter);
    const argv = Module._malloc(4 * args.length);
    args.forEach((arg, i) => {
      const size = Module.lengthBytesUTF8(arg) + 1;
      const ptr = Module._malloc(size);
      Module.stringToUTF8(arg, ptr, size);
      Module.HEAP32[(argv >> 2) + i] = ptr;
    });
    Promise.resolve(Module.ccall('main', 'number', ['number', 'number'], [args.length, argv], { async: true }))
      .then((code) => finish(code), (error) => finish('error ' + error));
  },
};

// What the driver reads of the page and sets in it (WebDriver.cpp).
/* eslint-disable no-unused-vars */
function HarnessElement(id) {
  return document.querySelector('[data-handle="' + id + '"]');
}
function HarnessRect(id, part, out) {
  let target = HarnessElement(id);
  if (target !== null && part !== '') target = target.querySelector(part);
  if (target === null) return 0;
  const rect = target.getBoundingClientRect();
  Module.HEAP32[out >> 2] = Math.round(rect.left + rect.width / 2);
  Module.HEAP32[(out >> 2) + 1] = Math.round(rect.top + rect.height / 2);
  return rect.width > 0 && rect.height > 0 ? 1 : 0;
}
function HarnessFocused() {
  const focused = document.activeElement;
  return focused !== null && focused.dataset && focused.dataset.handle ? Number(focused.dataset.handle) : 0;
}
function HarnessShows(id, utf8) {
  const element = HarnessElement(id);
  if (element === null) return 0;
  if (element.tagName !== 'INPUT') return 1;
  const signs = new TextDecoder().decode(utf8).replace(/[\r\n\0]/g,
    (c) => (c === '\r' ? '\u240D' : c === '\n' ? '\u240A' : '\u2400'));
  return element.value === signs ? 1 : 0;
}
function HarnessVisible(id) {
  const element = HarnessElement(id);
  return element !== null && !element.hidden && element.getClientRects().length > 0 ? 1 : 0;
}
function HarnessColour(id, part, css) {
  let target;
  if (id === 0) {
    target = document.createElement('span');
    target.style.backgroundColor = css;
    document.getElementById('vcl-desktop').appendChild(target);
  } else {
    target = HarnessElement(id);
    if (target !== null && part === 'client') target = target.querySelector('.vcl-client');
  }
  if (!target) return -1;
  const style = getComputedStyle(target);
  const value = part === 'text' ? style.color : style.backgroundColor;
  if (id === 0) target.remove();
  const match = /rgba?\((\d+), (\d+), (\d+)/.exec(value);
  return match === null ? -1 : (Number(match[1]) << 16) | (Number(match[2]) << 8) | Number(match[3]);
}
function HarnessFont(id, out) {
  const element = HarnessElement(id);
  if (element === null) return;
  const style = getComputedStyle(element);
  const context = document.createElement('canvas').getContext('2d');
  context.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
  const drawn = [context.measureText('i').width === context.measureText('W').width,
    Math.round(parseFloat(style.fontSize)), Number(style.fontWeight) >= 600, style.fontStyle === 'italic',
    style.textDecorationLine.includes('underline'), style.textDecorationLine.includes('line-through')];
  drawn.forEach((value, i) => { Module.HEAP32[(out >> 2) + i] = Number(value); });
}
// The first family of the computed font-family, a CSS string unquoted or a name as it stands.
function HarnessFace(id) {
  const element = HarnessElement(id);
  if (element === null) return '';
  const families = getComputedStyle(element).fontFamily;
  if (families.startsWith('"') || families.startsWith("'")) {
    let face = '';
    for (let i = 1; i < families.length && families[i] !== families[0]; ++i) {
      if (families[i] === '\\') ++i;
      face += families[i];
    }
    return face;
  }
  return families.split(',')[0].trim();
}
function HarnessReadingOrder(id, out, most) {
  const window = HarnessElement(id);
  if (window === null) return 0;
  const order = [...window.querySelectorAll('.vcl-client [data-handle]')].map((e) => Number(e.dataset.handle));
  order.slice(0, most).forEach((handle, i) => { Module.HEAP32[(out >> 2) + i] = handle; });
  return order.length;
}
// In one stacking context, a higher z-index is painted over a lower, and of two alike the later.
function HarnessAbove(upper, lower) {
  const a = HarnessElement(upper), b = HarnessElement(lower);
  if (a === null || b === null) return 0;
  const z = (e) => Number(getComputedStyle(e).zIndex) || 0;
  if (z(a) !== z(b)) return z(a) > z(b) ? 1 : 0;
  return b.compareDocumentPosition(a) & Node.DOCUMENT_POSITION_FOLLOWING ? 1 : 0;
}
function HarnessReachable(id, part) {
  const target = HarnessElement(id).querySelector(part);
  const rect = target.getBoundingClientRect();
  const hit = document.elementFromPoint(rect.left + rect.width / 2, rect.top + rect.height / 2);
  return hit !== null && target.contains(hit) && target.closest('[inert]') === null
    && document.querySelector('dialog[open]') === null ? 1 : 0;
}
const clicks = new Map();
document.addEventListener('click', (event) => {
  const handle = event.target.dataset ? event.target.dataset.handle : undefined;
  if (handle !== undefined) clicks.set(handle, (clicks.get(handle) || 0) + 1);
}, true);
function HarnessClicks(id) {
  return clicks.get(String(id)) || 0;
}
