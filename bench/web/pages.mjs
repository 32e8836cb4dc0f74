// What bench.mjs and profile.mjs share: the bare page (the floor) and the probe that both put in
// the program's page and in the floor alike.

import { mainWindow } from './main_window.mjs';

export const START = mainWindow.start_text;

// The floor: plain inputs and a button at the description's places, in its fonts, whose click
// does what go does for these inputs and writes B, then the count, as the program does.
export const FLOOR_HTML = `<!doctype html><html lang="de"><head><meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'self'; script-src 'self'">
<title>floor</title><script src="floor.js" defer></script>
<style>body{margin:0} input,button{position:absolute;box-sizing:border-box;margin:0}
input{font:21px "Lucida Console",ui-monospace,monospace;width:577px;height:29px;left:236px}
button{font:11px system-ui,sans-serif;left:292px;top:378px;width:75px;height:25px}</style></head>
<body><input aria-label="${mainWindow['name.A']}" style="top:138px" value="${START}"><input aria-label="${mainWindow['name.B']}" style="top:170px">
<input aria-label="${mainWindow['name.C']}" style="top:202px"><button type="button">go</button>
<input aria-label="${mainWindow['name.nfield']}" style="top:234px"></body></html>`;
export const FLOOR_JS = `'use strict';
const [a, b, , n] = document.querySelectorAll('input');
function convert(text, from, to) {
  while (from < to && text.charCodeAt(from) === 32) ++from;
  const item = text.slice(from, to);
  return /^[+-]?[0-9]+$/.test(item) ? Number(item) | 0 : null;
}
document.querySelector('button').addEventListener('click', () => {
  const input = a.value;
  const numbers = [];
  if (input.indexOf(',') >= 0) {
    for (let from = 0; ; ) {
      if (numbers.length === 100) throw new Error('too many');
      const comma = input.indexOf(',', from);
      const end = comma < 0 ? input.length : comma;
      const value = convert(input, from, end);
      if (value === null) throw new Error('not an integer');
      numbers.push(value);
      if (comma < 0) break;
      from = comma + 1;
    }
  }
  b.value = numbers.map((v) => v + ',').join('');
  n.value = 'n=' + numbers.length;
});`;
// Both pages alike: the window is painted once the frame that first has the fields and the button
// on screen is rendered, in the first task after it, before anything its page does after that frame
// (the program's first focus); a click on a button starts the clock that the count's text stops.
export function probe() {
  const tick = () => {
    const input = document.querySelector('input');
    const ready = input !== null && input.getClientRects().length > 0 && document.querySelectorAll('input').length >= 4
      && [...document.querySelectorAll('button')].some((b) => b.textContent === 'go');
    if (!ready) {
      requestAnimationFrame(tick);
      return;
    }
    const rendered = new MessageChannel();
    rendered.port1.onmessage = () => { window.painted = performance.now(); rendered.port1.close(); };
    rendered.port2.postMessage(0);
  };
  requestAnimationFrame(tick);
  window.goTimes = [];
  addEventListener('click', () => { window.clickedAt = performance.now(); }, true);
  const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
  Object.defineProperty(HTMLInputElement.prototype, 'value', {
    set(value) {
      setter.call(this, value);
      if (typeof value === 'string' && value.startsWith('n=') && window.clickedAt !== undefined) {
        window.goTimes.push(performance.now() - window.clickedAt);
        window.clickedAt = undefined;
      }
    },
    get: Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').get,
  });
}

// Both pages isolated from other origins, which gives their clocks microseconds.
export const ISOLATED = { 'cross-origin-opener-policy': 'same-origin', 'cross-origin-embedder-policy': 'require-corp' };
