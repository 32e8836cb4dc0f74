// The page's loop under node (vcl/web/WebToolkit.js, its page played by a fixture): when the page
// hands the program its events, what waits while the program runs, and the loop's end.
//   node loop.mjs WEBTOOLKIT_JS

import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import vm from 'node:vm';

const [library] = process.argv.slice(2);
if (!library) {
  console.error('usage: node loop.mjs WEBTOOLKIT_JS');
  process.exit(2);
}
const source = readFileSync(library, 'utf8');
const BITS = 8;
const CLICK = 2;

// The library with a page of one toolkit, whose program runs handlers[element] for each event it
// is handed and notes each; its loop's end returns the status 7.
function page() {
  const functions = {};
  const ended = { dataset: {} };
  const seen = [];
  const handlers = new Map();
  const context = {
    mergeInto: (target, members) => Object.assign(target, members),
    LibraryManager: { library: functions },
    MessageChannel, setTimeout, clearTimeout, Promise,
    document: { getElementById: (id) => (id === 'vcl-ended' ? ended : null) },
    VclNumbers: { EventBits: BITS, Click: CLICK },
    _web_dispatch: (toolkit, event) => {
      const element = event >> BITS;
      seen.push(element);
      (handlers.get(element) || (() => {}))();
    },
    _web_loop_ended: () => {
      seen.push('end');
      return 7;
    },
  };
  vm.createContext(context);
  vm.runInContext(source, context);
  context.VclToolkit = functions.$VclToolkit;
  context.VclPage = { live: { toolkit: 1, queue: [], running: false, inside: false, quit: false } };
  return {
    seen, handlers, ended,
    live: () => context.VclPage.live,
    click: (element) => context.VclToolkit.post(CLICK, element),
    run: () => functions.web_run(),
    quit: () => functions.web_quit(),
  };
}

const turn = () => new Promise((resolve) => setTimeout(resolve, 0));

test('the page hands events over once main has handed it the loop and returned', async () => {
  const p = page();
  p.click(1);
  assert.deepEqual(p.seen, [], 'an event before the loop was handed over');
  p.run();
  p.click(2);
  assert.deepEqual(p.seen, [], 'an event while main had not returned');
  await turn();
  assert.deepEqual(p.seen, [1, 2]);
  p.click(3);
  assert.deepEqual(p.seen, [1, 2, 3], 'an event once the loop was the page\'s');
});

test('an event raised while a handler runs waits until it has returned', async () => {
  const p = page();
  p.run();
  await turn();
  const order = [];
  p.handlers.set(1, () => {
    order.push('first begins');
    p.click(2);
    order.push('first ends');
  });
  p.handlers.set(2, () => order.push('second'));
  p.click(1);
  assert.deepEqual(order, ['first begins', 'first ends', 'second']);
});

test('a handler\'s quit ends the loop once it has returned, and hands nothing over after it', async () => {
  const p = page();
  p.handlers.set(1, () => p.quit());
  p.click(1);
  p.click(2);
  p.run();
  await turn();
  assert.deepEqual(p.seen, [1, 'end'], 'what came after the quit');
  assert.equal(p.live().running, false);
  assert.equal(p.ended.dataset.status, '7', 'the status the end gave');
  p.click(3);
  assert.deepEqual(p.seen, [1, 'end'], 'an event after the loop\'s end');
  // The next loop gets what waited.
  p.run();
  await turn();
  assert.deepEqual(p.seen, [1, 'end', 2, 3]);
});

test('a quit while the program waits for nothing ends the loop at once, once', async () => {
  const p = page();
  p.run();
  await turn();
  p.quit();
  p.quit();
  assert.deepEqual(p.seen, ['end']);
  p.quit();
  assert.deepEqual(p.seen, ['end'], 'a quit outside a loop');
});
