// The page where the desktop's window would be helped by its system: on a small or zoomed view
// with touch, the window starts in sight and a bad item's box lies wholly inside the view, where
// a tap closes it; in forced colours every caption can be read; by the keyboard the box keeps the
// focus and the window closes, and its close button is a pointer's least target. The
// distribution folder served from 127.0.0.1, in one browser.
//   node page.mjs BROWSER DIST

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { BROWSERS, chord, decodePng, launch, serve } from './browser.mjs';

const [browserName, dist] = process.argv.slice(2);
if (!BROWSERS.includes(browserName) || !dist) {
  console.error('usage: node page.mjs chromium|firefox DIST');
  process.exit(2);
}

let server;
let origin;
let browser;
before(async () => {
  ({ server, origin } = await serve(dist));
  browser = await launch(browserName);
});
after(async () => {
  await browser?.close();
  server?.close();
});

// A rectangle of the page as the user sees it, and the view it is seen in.
const rectOf = (page, selector) => page.$eval(selector, (e) => {
  const r = e.getBoundingClientRect();
  return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
});
const viewOf = (page) => page.evaluate(() => {
  const v = window.visualViewport;
  return { left: v.offsetLeft, top: v.offsetTop, right: v.offsetLeft + v.width, bottom: v.offsetTop + v.height };
});
const tapOn = async (page, selector) => {
  const r = await rectOf(page, selector);
  await page.touchscreen.tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
};

// A phone held upright, and a 1024x640 view at 200 % zoom: 512x320 CSS pixels, two device
// pixels each.
const VIEWS = [
  ['a phone, 390x844, by touch', { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }],
  ['200 % zoom of 1024x640, by touch', { width: 512, height: 320, deviceScaleFactor: 2, hasTouch: true }],
];

for (const [name, viewport] of VIEWS) {
  test(`on ${name}`, async (t) => {
    const page = await browser.newPage();
    t.after(() => page.close());
    await page.setViewport(viewport);
    await page.goto(origin + '/');
    await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 });

    await t.test('the window starts with its caption and its first field in sight', async () => {
      const view = await viewOf(page);
      const title = await rectOf(page, '.vcl-window .vcl-title');
      const field = await rectOf(page, '.vcl-window input');
      for (const [what, r] of [['the caption', title], ['the first field', field]]) {
        assert.ok(r.left >= view.left && r.left < view.right && r.top >= view.top && r.bottom <= view.bottom,
          `${what}'s start is out of sight: ${JSON.stringify(r)} in ${JSON.stringify(view)}`);
      }
      // Where the window is wider or taller than the view, it starts at the page's edge, and the
      // page scrolls to the rest.
      const window = await rectOf(page, '.vcl-window');
      if (window.right - window.left > view.right - view.left) assert.equal(window.left, view.left, 'the window\'s left edge');
      if (window.bottom - window.top > view.bottom - view.top) assert.equal(window.top, view.top, 'the window\'s top edge');
    });

    await t.test('a bad item\'s box is wholly in sight and a tap on OK closes it', async () => {
      await tapOn(page, '.vcl-window input');
      await chord(page, 'KeyA', ['Control']);
      await page.keyboard.type('x,1');
      // go lies further down the window where the view is short: the user scrolls to it.
      await page.$eval('.vcl-window button.vcl-button', (b) => b.scrollIntoView({ block: 'nearest', inline: 'nearest' }));
      await tapOn(page, '.vcl-window button.vcl-button');
      await page.waitForSelector('dialog.vcl-box[open]', { timeout: 10000 });
      const view = await viewOf(page);
      const box = await rectOf(page, 'dialog.vcl-box[open]');
      assert.ok(box.left >= view.left - 0.5 && box.top >= view.top - 0.5 && box.right <= view.right + 0.5
        && box.bottom <= view.bottom + 0.5, `the box ${JSON.stringify(box)} is not inside the view ${JSON.stringify(view)}`);
      await tapOn(page, 'dialog.vcl-box[open] button');
      await page.waitForFunction(() => document.querySelector('dialog[open]') === null, { timeout: 5000 });
      assert.equal(await page.$$eval('.vcl-window input', (i) => i[3].value), 'n=1', 'the window runs on after the box');
    });
  });
}

// How well a text can be read where the page draws it: the contrast (1 to 21) between the commonest
// colour and the commonest far from it, inside the smallest rectangle around what drawing the text
// changes, less its edge, where a backplate's own edge blends into what lies around it. A text
// drawn in the colour it is drawn on, on a backplate or not, has 1.
async function textContrast(page, selector) {
  const clip = await page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    const x = Math.floor(r.left), y = Math.floor(r.top);
    return { x, y, width: Math.ceil(r.right) - x, height: Math.ceil(r.bottom) - y };
  });
  const shot = async () => decodePng(Buffer.from(await page.screenshot({ clip })));
  const drawn = await shot();
  await page.$eval(selector, (e) => { e.style.visibility = 'hidden'; });
  const bare = await shot();
  await page.$eval(selector, (e) => { e.style.visibility = ''; });
  let left = drawn.width, top = drawn.height, right = -1, bottom = -1;
  for (let y = 0; y < drawn.height; ++y) {
    for (let x = 0; x < drawn.width; ++x) {
      if (drawn.rgb(x, y) !== bare.rgb(x, y)) {
        left = Math.min(left, x); right = Math.max(right, x); top = Math.min(top, y); bottom = Math.max(bottom, y);
      }
    }
  }
  if (right < 0) return 1; // no text drawn at all
  if (right - left > 2 && bottom - top > 2) [left, top, right, bottom] = [left + 1, top + 1, right - 1, bottom - 1];
  const counts = new Map();
  for (let y = top; y <= bottom; ++y) {
    for (let x = left; x <= right; ++x) counts.set(drawn.rgb(x, y), (counts.get(drawn.rgb(x, y)) || 0) + 1);
  }
  const [ground] = [...counts].sort((a, b) => b[1] - a[1])[0];
  const distance = (c) => [0, 8, 16].reduce((sum, s) => sum + Math.abs(((c >> s) & 0xFF) - ((ground >> s) & 0xFF)), 0);
  const farthest = Math.max(...[...counts.keys()].map(distance));
  let ink = ground, inked = 0;
  for (const [colour, count] of counts) {
    if (farthest > 0 && distance(colour) * 4 >= farthest && count > inked) [ink, inked] = [colour, count];
  }
  const luminance = (c) => [16, 8, 0].map((s) => {
    const v = ((c >> s) & 0xFF) / 255;
    return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  }).reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
  const [light, dark] = [luminance(ground), luminance(ink)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

// Forced colours, light and dark: in Chromium its emulation over the DevTools protocol, in Firefox
// its preference that overrides the page's colours, with a palette of each.
const PALETTES = [['light', '#000000', '#ffffff'], ['dark', '#ffffff', '#000000']];
async function forcedColours(palette) {
  const [scheme, text, background] = PALETTES.find(([name]) => name === palette);
  if (browserName === 'chromium') {
    const page = await browser.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' },
      { name: 'prefers-color-scheme', value: scheme }] });
    return { page, close: () => page.close() };
  }
  const own = await launch(browserName, { firefoxPrefs: { 'browser.display.document_color_use': 2,
    'browser.display.foreground_color': text, 'browser.display.background_color': background } });
  const page = await own.newPage();
  return { page, close: () => own.close() };
}

for (const [palette] of PALETTES) {
  test(`in forced colours, ${palette}, every caption can be read`, async (t) => {
    const { page, close } = await forcedColours(palette);
    t.after(close);
    await page.setViewport({ width: 1024, height: 640 });
    await page.goto(origin + '/');
    await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 });
    assert.ok(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), 'the colours are forced');
    const readable = async (what, selector) => {
      const contrast = await textContrast(page, selector);
      assert.ok(contrast >= 4.5, `${what} has a contrast of ${contrast.toFixed(2)}`);
    };
    await readable('the active window\'s caption', '.vcl-window .vcl-title');
    await page.$eval('.vcl-window input', (a) => { a.focus(); });
    await chord(page, 'KeyA', ['Control']);
    await page.keyboard.type('x,1');
    await page.$eval('.vcl-window button.vcl-button', (b) => b.click());
    await page.waitForSelector('dialog.vcl-box[open]', { timeout: 10000 });
    await readable('the box\'s title', 'dialog.vcl-box[open] .vcl-title');
    await readable('the window\'s caption behind the box', '.vcl-window .vcl-title');
  });
}

test('by the keyboard', async (t) => {
  const page = await browser.newPage();
  t.after(() => page.close());
  await page.setViewport({ width: 1024, height: 640 });
  await page.goto(origin + '/');
  await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 });
  const focused = () => page.evaluate(() => {
    const e = document.activeElement;
    return e === null ? '' : e.tagName + '.' + e.className;
  });

  await t.test('the window\'s close button is at least 24 by 24 pixels and says its key', async () => {
    const close = await rectOf(page, '.vcl-window .vcl-close');
    assert.ok(close.right - close.left >= 24 && close.bottom - close.top >= 24, `the close button is ${JSON.stringify(close)}`);
    assert.equal(await page.$eval('.vcl-window .vcl-close', (b) => b.getAttribute('aria-keyshortcuts')), 'Alt+F4');
  });

  await t.test('Tab and Shift+Tab in the box stay on its OK', async () => {
    await page.$eval('.vcl-window input', (a) => { a.focus(); });
    await chord(page, 'KeyA', ['Control']);
    await page.keyboard.type('x,1');
    // To go, from A: B, C, go.
    for (let i = 0; i < 3; ++i) await page.keyboard.press('Tab');
    await chord(page, 'Space');
    await page.waitForSelector('dialog.vcl-box[open]', { timeout: 10000 });
    assert.equal(await focused(), 'BUTTON.vcl-box-ok', 'the box has the focus');
    for (const [key, modifiers] of [['Tab', []], ['Tab', []], ['Tab', ['Shift']], ['Tab', ['Shift']]]) {
      await chord(page, key, modifiers);
      assert.equal(await focused(), 'BUTTON.vcl-box-ok', `${[...modifiers, key].join('+')} left the box's OK`);
    }
    assert.equal((await page.$$('dialog.vcl-box[open]')).length, 1, 'the box is still open');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.querySelector('dialog[open]') === null, { timeout: 5000 });
  });

  await t.test('F6 and Ctrl+L, the browser\'s keys to its own bar, leave the page', async () => {
    await page.evaluate(() => {
      window.keysKept = [];
      window.addEventListener('keydown', (e) => { if (e.defaultPrevented) window.keysKept.push(e.key); });
    });
    await page.$eval('.vcl-window input', (a) => { a.focus(); });
    await page.keyboard.press('F6');
    await chord(page, 'KeyL', ['Control']);
    assert.deepEqual(await page.evaluate(() => window.keysKept), [], 'the page kept a key the browser has');
  });

  await t.test('Alt+F4 in the window closes it as its close button does', async () => {
    await page.$eval('.vcl-window input', (a) => { a.focus(); });
    await chord(page, 'F4', ['Alt']);
    await page.waitForSelector('#vcl-ended:not([hidden])', { timeout: 10000 });
    assert.equal((await page.$$('.vcl-window')).length, 0, 'the window is gone');
    assert.ok(await page.evaluate(() => document.activeElement === document.querySelector('#vcl-ended button')),
      'the focus is on the button that starts the program again');
  });
});
