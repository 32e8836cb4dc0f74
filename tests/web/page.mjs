// The page where the desktop's window would be helped by its system: on a small or zoomed view
// with touch, a phone's page laid out at its width, the window starts in sight, the wheel scrolls
// to the rest of it, and a bad item's box lies wholly inside the view, where a tap closes it; a
// view that shrinks and grows again places the window and its box anew; pinch-zoomed, the box
// opens where the user looks; on a short view a long message scrolls inside its box; in forced
// colours every caption can be read; by the keyboard the box keeps the focus and only Alt+F4
// closes the window, and its close button is a pointer's least target; the caption moves the
// window only while its main button is held, and leaves the keyboard where it was; in a light and
// a dark scheme the box's message can be read. The distribution folder served from 127.0.0.1,
// in one browser.
//   node page.mjs BROWSER DIST

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { BROWSERS, chord, decodePng, launch, paintedColours, serve } from './browser.mjs';
import { mainWindow } from './main_window.mjs';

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
const centreOf = async (page, selector) => {
  const r = await rectOf(page, selector);
  return { x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2 };
};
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

    if (browserName === 'chromium' && viewport.isMobile) {
      // A phone lays the page out at its own width, at a scale of 1, as the page's viewport
      // asks; without that it lays it out 980 pixels wide and shrinks it to fit.
      await t.test('the page is laid out at the phone\'s width, unscaled', async () => {
        const laid = await page.evaluate(() => ({ width: document.documentElement.clientWidth,
          scale: window.visualViewport.scale }));
        assert.deepEqual(laid, { width: viewport.width, scale: 1 });
      });
    }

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

    await t.test('the wheel scrolls the page to the rest of the window', async () => {
      const view = await viewOf(page);
      await page.mouse.move((view.left + view.right) / 2, (view.top + view.bottom) / 2);
      await page.mouse.wheel({ deltaX: 2000, deltaY: 2000 });
      // The page may scroll smoothly, over some frames.
      await page.waitForFunction(() => {
        const r = document.querySelector('.vcl-window').getBoundingClientRect();
        const v = window.visualViewport;
        return r.right <= v.offsetLeft + v.width + 0.5 && r.bottom <= v.offsetTop + v.height + 0.5;
      }, { timeout: 3000 }).catch(() => {});
      const corner = await rectOf(page, '.vcl-window');
      assert.ok(corner.right <= view.right + 0.5 && corner.bottom <= view.bottom + 0.5,
        `the window's lower right corner ${JSON.stringify(corner)} is out of the view ${JSON.stringify(view)}`);
    });
  });
}

// The view narrowed and shortened to a phone's while the program runs (a window made smaller, a
// page zoomed, a phone turned), and made as it was again: the window and its open box are placed
// anew each time, as a start at that size places them.
test('when the view shrinks to 390x500 and grows again', async (t) => {
  const page = await openPage(t);
  const painted = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const [left, top] = mainWindow[`place.${mainWindow.form}`].split(' ').map(Number);
  const placed = await rectOf(page, '.vcl-window');
  assert.deepEqual([placed.left, placed.top], [left, top], 'where the program puts the window');

  await openBox(page, { byKeyboard: true });
  await page.setViewport({ width: 390, height: 500 });
  await painted();

  await t.test('the box and its OK are in sight', async () => {
    const view = await viewOf(page);
    for (const [what, selector] of [['the box', 'dialog.vcl-box[open]'], ['its OK', 'dialog.vcl-box[open] button']]) {
      const r = await rectOf(page, selector);
      assert.ok(r.left >= view.left - 0.5 && r.top >= view.top - 0.5 && r.right <= view.right + 0.5
        && r.bottom <= view.bottom + 0.5, `${what} ${JSON.stringify(r)} is not inside the view ${JSON.stringify(view)}`);
    }
  });
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.querySelector('dialog[open]') === null, { timeout: 5000 });

  await t.test('the window starts at the page\'s left edge, and is moved up to be seen whole from top to bottom', async () => {
    const r = await rectOf(page, '.vcl-window');
    const shown = await page.$eval('#vcl-desktop', (d) => d.clientHeight);
    assert.ok(r.left === 0 && r.top >= 0 && r.bottom <= shown,
      `the window ${JSON.stringify(r)} in a page that shows 390x${shown}`);
  });

  await t.test('grown again, the window is back where the program put it', async () => {
    await page.setViewport({ width: 1024, height: 640 });
    await painted();
    assert.deepEqual(await rectOf(page, '.vcl-window'), placed);
  });
});

// Pinch-zoomed, the page shows a part of itself, away from its corner: a box opens inside that
// part, where the user looks. A touchpad's pinch through the DevTools protocol, in Chromium; WebDriver
// BiDi has none.
if (browserName === 'chromium') {
  test('pinch-zoomed to 200 % on a tablet, 768x1024, the box opens inside what is seen', async (t) => {
    const page = await browser.newPage();
    t.after(() => page.close());
    await page.setViewport({ width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.goto(origin + '/');
    await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 });
    await page.$eval('.vcl-window input', (a) => { a.focus(); });
    await chord(page, 'KeyA', ['Control']);
    await page.keyboard.type('x,1');
    for (let i = 0; i < 3; ++i) await page.keyboard.press('Tab');
    const cdp = await page.createCDPSession();
    await cdp.send('Input.synthesizePinchGesture', { x: 600, y: 900, scaleFactor: 2, gestureSourceType: 'mouse' });
    const pinched = await page.evaluate(() => window.visualViewport.scale);
    const view = await viewOf(page);
    assert.ok(pinched > 1.9 && view.left > 100 && view.top > 100, `the pinch left a scale of ${pinched}, ${JSON.stringify(view)}`);
    await chord(page, 'Space');
    await page.waitForSelector('dialog.vcl-box[open]', { timeout: 10000 });
    const seen = await viewOf(page);
    const box = await rectOf(page, 'dialog.vcl-box[open]');
    assert.ok(box.left >= seen.left - 0.5 && box.top >= seen.top - 0.5 && box.right <= seen.right + 0.5
      && box.bottom <= seen.bottom + 0.5, `the box ${JSON.stringify(box)} is not inside the view ${JSON.stringify(seen)}`);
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
  const page = await openPage(t);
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
    await openBox(page, { byKeyboard: true });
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

  await t.test('F4 without Alt, alone or with Shift, closes nothing and leaves the keyboard in the field', async () => {
    await page.$eval('.vcl-window input', (a) => { a.focus(); });
    await chord(page, 'KeyA', ['Control']);
    await page.keyboard.press('F4');
    await chord(page, 'F4', ['Shift']);
    await page.keyboard.type('7');
    const seen = await page.evaluate(() => ({ windows: document.querySelectorAll('.vcl-window:not([hidden])').length,
      ended: !document.getElementById('vcl-ended').hidden, field: document.activeElement.value }));
    assert.deepEqual(seen, { windows: 1, ended: false, field: '7' });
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

// How the window and its box look beside a window of the desktop: a fresh page at 1024x640, the
// window where the program put it.
async function openPage(t, viewport = {}, on = browser) {
  const page = await on.newPage();
  t.after(() => page.close());
  await page.setViewport({ width: 1024, height: 640, ...viewport });
  await page.goto(origin + '/');
  await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 });
  return page;
}
// A bad item typed into A and go pressed: by a click, or with byKeyboard by the keyboard alone
// (Tab from A to B, C and go, then Space).
async function openBox(page, { byKeyboard = false } = {}) {
  await page.$eval('.vcl-window input', (a) => { a.focus(); });
  await chord(page, 'KeyA', ['Control']);
  await page.keyboard.type('x,1');
  if (byKeyboard) {
    for (let i = 0; i < 3; ++i) await page.keyboard.press('Tab');
    await chord(page, 'Space');
  } else {
    await page.$eval('.vcl-window button.vcl-button', (b) => b.click());
  }
  await page.waitForSelector('dialog.vcl-box[open]', { timeout: 10000 });
}
const closeBox = async (page) => {
  await page.$eval('dialog.vcl-box[open] button', (b) => b.click());
  await page.waitForFunction(() => document.querySelector('dialog[open]') === null, { timeout: 5000 });
};
// A box open for what is checked, closed after it, though the check fails.
const withBox = async (page, check) => {
  await openBox(page);
  try {
    await check();
  } finally {
    if ((await page.$$('dialog.vcl-box[open]')).length > 0) await closeBox(page);
  }
};
// A CSS colour as the page paints it, whatever form the browser computes it in: [r, g, b].
const painted = (page, selector, property) => page.$eval(selector, (e, property) => {
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = 1;
  const context = canvas.getContext('2d');
  context.fillStyle = property.startsWith('--') ? property.slice(2) : getComputedStyle(e)[property];
  context.fillRect(0, 0, 1, 1);
  return [...context.getImageData(0, 0, 1, 1).data.slice(0, 3)];
}, property);
const luminance = ([r, g, b]) => [r, g, b].map((c) => {
  const v = c / 255;
  return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
}).reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);

// A text put in a field through the clipboard, from a copy the page is given.
const pasteInto = async (page, selector, text) => {
  await page.evaluate((text) => {
    const from = document.createElement('textarea');
    from.id = 'copied';
    document.body.appendChild(from);
    from.addEventListener('copy', (e) => { e.clipboardData.setData('text/plain', text); e.preventDefault(); });
    from.value = 'x';
    from.focus();
    from.select();
  }, text);
  await chord(page, 'KeyC', ['Control']);
  await page.$eval(selector, (input) => {
    document.getElementById('copied').remove();
    input.focus();
    input.select();
  });
  await chord(page, 'KeyV', ['Control']);
};

test('like a window of its system', async (t) => {
  // Chromium takes touch only in a view made for it.
  const page = await openPage(t, browserName === 'chromium' ? { hasTouch: true } : {});
  const caption = async () => ({ background: await painted(page, '.vcl-window .vcl-caption', 'backgroundColor'),
    text: await painted(page, '.vcl-window .vcl-caption', 'color') });
  const system = async (background, text) => ({ background: await painted(page, 'body', '--' + background),
    text: await painted(page, 'body', '--' + text) });

  await t.test('the captions are in the system\'s colours, the owner\'s inactive while its box is open', async () => {
    const active = await system('ActiveCaption', 'CaptionText');
    const inactive = await system('InactiveCaption', 'InactiveCaptionText');
    assert.notDeepEqual(active, inactive, 'the system\'s active and inactive captions look alike');
    assert.deepEqual(await caption(), active, 'the active window\'s caption');
    await withBox(page, async () => {
      assert.deepEqual({ background: await painted(page, 'dialog.vcl-box[open] .vcl-caption', 'backgroundColor'),
        text: await painted(page, 'dialog.vcl-box[open] .vcl-caption', 'color') }, active, 'the box\'s caption');
      assert.deepEqual(await caption(), inactive, 'the owner\'s caption while its box is open');
    });
    assert.deepEqual(await caption(), active, 'the window\'s caption once its box has closed');
  });

  await t.test('the caption shows the program\'s icon, the page\'s own', async () => {
    const icon = await page.$eval('.vcl-window .vcl-caption img.vcl-icon', async (i) => {
      await i.decode();
      const r = i.getBoundingClientRect();
      const caption = i.parentElement.getBoundingClientRect();
      return { src: i.src, page: document.querySelector('link[rel~="icon"]').href, natural: i.naturalWidth,
        width: r.width, height: r.height, inside: r.top >= caption.top && r.bottom <= caption.bottom
          && r.left >= caption.left && r.right <= i.parentElement.querySelector('.vcl-title').getBoundingClientRect().left };
    });
    assert.equal(icon.src, icon.page);
    assert.ok(icon.natural > 0, 'the icon did not load');
    assert.deepEqual([icon.width, icon.height, icon.inside], [16, 16, true], JSON.stringify(icon));
  });

  // A point of the caption away from its title's text and its close button.
  const grip = async () => {
    const c = await rectOf(page, '.vcl-window .vcl-caption');
    return { x: (c.left + c.right) / 2, y: (c.top + c.bottom) / 2 };
  };
  await t.test('the caption moves the window, by a pointer and by a finger', async () => {
    const before = await rectOf(page, '.vcl-window');
    const from = await grip();
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(from.x - 40, from.y + 10, { steps: 4 });
    await page.mouse.move(from.x - 60, from.y + 30, { steps: 4 });
    await page.mouse.up();
    const moved = await rectOf(page, '.vcl-window');
    assert.deepEqual([moved.left - before.left, moved.top - before.top], [-60, 30], 'by the pointer');
    const at = await grip();
    await page.touchscreen.touchStart(at.x, at.y);
    await page.touchscreen.touchMove(at.x + 20, at.y - 10);
    await page.touchscreen.touchMove(at.x + 50, at.y - 20);
    await page.touchscreen.touchEnd();
    const touched = await rectOf(page, '.vcl-window');
    assert.deepEqual([touched.left - moved.left, touched.top - moved.top], [50, -20], 'by a finger');
    // Never further than the page shows it whole.
    const edge = await grip();
    const view = await page.evaluate(() => [document.documentElement.clientWidth, document.documentElement.clientHeight]);
    await page.mouse.move(edge.x, edge.y);
    await page.mouse.down();
    await page.mouse.move(view[0] - 1, view[1] - 1, { steps: 2 });
    await page.mouse.up();
    const held = await rectOf(page, '.vcl-window');
    assert.deepEqual([held.right, held.bottom], view, 'past the page\'s lower right corner');
  });

  await t.test('a window let go stays, its field keeps the keyboard, and only the main button moves it', async () => {
    const field = await centreOf(page, '.vcl-window input');
    await page.mouse.click(field.x, field.y);
    await chord(page, 'KeyA', ['Control']);
    const before = await rectOf(page, '.vcl-window');
    const from = await grip();
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(from.x - 100, from.y - 50, { steps: 4 });
    await page.mouse.up();
    const moved = await rectOf(page, '.vcl-window');
    assert.deepEqual([moved.left - before.left, moved.top - before.top], [-100, -50], 'by the pointer');
    // The pointer goes on over the caption with no button held.
    await page.mouse.move(from.x - 140, from.y - 70, { steps: 4 });
    assert.deepEqual(await rectOf(page, '.vcl-window'), moved, 'the window followed the pointer once let go');
    await page.keyboard.type('5');
    assert.deepEqual(await page.evaluate(() => [document.activeElement.tagName, document.activeElement.value]),
      ['INPUT', '5'], 'what is typed once the window is moved');
    for (const button of ['right', 'middle']) {
      const at = await grip();
      await page.mouse.move(at.x, at.y);
      await page.mouse.down({ button });
      await page.mouse.move(at.x + 60, at.y + 40, { steps: 4 });
      await page.mouse.up({ button });
      // A context menu the browser may have opened goes.
      await page.keyboard.press('Escape');
      assert.deepEqual(await rectOf(page, '.vcl-window'), moved, `a drag with the ${button} button moved the window`);
    }
  });

  await t.test('a double-click on the caption maximises the window to fill the page, another restores it', async () => {
    const before = await rectOf(page, '.vcl-window');
    const at = await grip();
    await page.mouse.click(at.x, at.y, { count: 2 });
    const view = await page.evaluate(() => [document.documentElement.clientWidth, document.documentElement.clientHeight]);
    assert.deepEqual(await rectOf(page, '.vcl-window'), { left: 0, top: 0, right: view[0], bottom: view[1] });
    const again = await grip();
    await page.mouse.click(again.x, again.y, { count: 2 });
    assert.deepEqual(await rectOf(page, '.vcl-window'), before);
  });

  await t.test('every control of the box is in the box\'s font, and the box has a shadow, in the view\'s middle', async () => {
    await withBox(page, async () => {
      const fonts = await page.$eval('dialog.vcl-box[open]', (box) => {
        const font = (e) => { const s = getComputedStyle(e); return s.fontFamily + ' ' + s.fontSize + ' ' + s.fontStyle; };
        return { box: font(box), parts: [...box.querySelectorAll('.vcl-title, .vcl-box-text, button')].map((e) => [e.className, font(e)]) };
      });
      for (const [part, font] of fonts.parts) assert.equal(font, fonts.box, `the box's ${part}`);

      const box = await rectOf(page, 'dialog.vcl-box[open]');
      const view = await viewOf(page);
      assert.ok(Math.abs((box.left + box.right) - (view.left + view.right)) <= 2
        && Math.abs((box.top + box.bottom) - (view.top + view.bottom)) <= 2,
        `the box ${JSON.stringify(box)} is not in the middle of the view ${JSON.stringify(view)}`);
      // Under the box's lower edge, drawn and not: the shadow darkens what lies there.
      const clip = { x: Math.round(box.left), y: Math.ceil(box.bottom), width: Math.round(box.right - box.left), height: 6 };
      const strip = async () => {
        const image = decodePng(Buffer.from(await page.screenshot({ clip })));
        let sum = 0;
        for (let y = 0; y < image.height; ++y) for (let x = 0; x < image.width; ++x) sum += luminance([16, 8, 0].map((s) => (image.rgb(x, y) >> s) & 0xFF));
        return sum / (image.width * image.height);
      };
      const shadowed = await strip();
      await page.$eval('dialog.vcl-box[open]', (b) => { b.style.boxShadow = 'none'; });
      const bare = await strip();
      await page.$eval('dialog.vcl-box[open]', (b) => { b.style.boxShadow = ''; });
      assert.ok(shadowed < bare * 0.95, `no shadow under the box: ${shadowed.toFixed(3)} against ${bare.toFixed(3)}`);
    });
  });

  await t.test('the field\'s signs for CR, LF and NUL, one for one, each drawn in the field\'s font and each its own', async () => {
    // Pasted through the clipboard, from a copy the page is given; Firefox's clipboard drops a NUL.
    const names = browserName === 'firefox' ? ['CR', 'LF'] : ['CR', 'LF', 'NUL'];
    const text = 'a\rb\nc\0d'.slice(0, 2 * names.length + 1);
    await pasteInto(page, '.vcl-window input', text);
    const signs = await page.$eval('.vcl-window input', (input) => input.value);
    assert.equal(signs.length, text.length, `the field shows ${JSON.stringify(signs)}`);
    assert.deepEqual([...signs].filter((c, i) => i % 2 === 0), [...text].filter((c, i) => i % 2 === 0));
    const drawn = await page.$eval('.vcl-window input', (input, signs) => {
      const canvas = document.createElement('canvas');
      canvas.width = canvas.height = 64;
      const context = canvas.getContext('2d', { willReadFrequently: true });
      context.font = getComputedStyle(input).font;
      const draw = (c) => {
        context.clearRect(0, 0, 64, 64);
        context.fillText(c, 16, 40);
        const m = context.measureText(c);
        return { pixels: context.getImageData(0, 0, 64, 64).data.join(),
          box: [m.width, m.actualBoundingBoxLeft, m.actualBoundingBoxRight, m.actualBoundingBoxAscent, m.actualBoundingBoxDescent].join() };
      };
      // A private-use character, which no font of the field has: Chromium draws one box for every
      // character missing, Firefox one of one size with the code in it.
      return { missing: draw('\uE000'), signs: signs.map(draw) };
    }, names.map((name, i) => signs[2 * i + 1]));
    names.forEach((name, i) => {
      const sign = drawn.signs[i];
      assert.ok(sign.pixels !== drawn.missing.pixels && sign.box !== drawn.missing.box,
        `the sign for ${name}, U+${signs[2 * i + 1].codePointAt(0).toString(16).toUpperCase()}, is drawn as a missing character`);
    });
    assert.equal(new Set(drawn.signs.map((s) => s.pixels)).size, names.length, 'two signs look alike');
  });
});


// A message of more lines than a short view has room for (200 % zoom of 1024x480): the box stays
// inside the view, and its text scrolls inside it, down to its last line above OK.
test('on a short view, 512x240, a long message scrolls inside the box', async (t) => {
  const page = await openPage(t, { width: 512, height: 240, deviceScaleFactor: 2 });
  // Twenty lines, of which the box shows the first six, a line of its own for those left out,
  // and the last six.
  const item = Array.from({ length: 20 }, (_, i) => 'Zeile ' + (i + 1)).join('\n');
  await pasteInto(page, '.vcl-window input', item + ',1');
  for (let i = 0; i < 3; ++i) await page.keyboard.press('Tab');
  await chord(page, 'Space');
  await page.waitForSelector('dialog.vcl-box[open]', { timeout: 10000 });
  const lineOf = (which) => page.$eval('dialog.vcl-box[open] .vcl-box-text', (p, which) => {
    const text = p.firstChild;
    const range = document.createRange();
    const at = which === 'first' ? 0 : text.length - 1;
    range.setStart(text, at);
    range.setEnd(text, at + 1);
    const r = range.getBoundingClientRect();
    return { top: r.top, bottom: r.bottom, text: text.data.slice(at) };
  }, which);
  const view = await viewOf(page);
  const box = await rectOf(page, 'dialog.vcl-box[open]');
  const ok = await rectOf(page, 'dialog.vcl-box[open] button');
  assert.ok(box.left >= view.left - 0.5 && box.top >= view.top - 0.5 && box.right <= view.right + 0.5
    && box.bottom <= view.bottom + 0.5, `the box ${JSON.stringify(box)} is not inside the view ${JSON.stringify(view)}`);
  const first = await lineOf('first');
  assert.ok(first.top >= box.top && first.bottom <= ok.top,
    `the first line ${JSON.stringify(first)} is not in the box ${JSON.stringify(box)} above its OK ${JSON.stringify(ok)}`);
  const middle = await centreOf(page, 'dialog.vcl-box[open] .vcl-box-text');
  await page.mouse.move(middle.x, middle.y);
  await page.mouse.wheel({ deltaY: 1000 });
  // The text may scroll smoothly, over some frames.
  await page.waitForFunction((okTop) => {
    const text = document.querySelector('dialog.vcl-box[open] .vcl-box-text').firstChild;
    const range = document.createRange();
    range.setStart(text, text.length - 1);
    range.setEnd(text, text.length);
    return range.getBoundingClientRect().bottom <= okTop;
  }, { timeout: 3000 }, ok.top).catch(() => {});
  const last = await lineOf('last');
  assert.equal(last.text, '.', 'the message\'s last character');
  assert.ok(last.top >= box.top && last.bottom <= ok.top,
    `the last line ${JSON.stringify(last)} is not in the box ${JSON.stringify(box)} above its OK ${JSON.stringify(ok)}`);
});

// The focus ring lies clear of the text, in the field and on a button, at a device scale of 1 and
// 2: what the ring draws is kept a device pixel away from what the text draws.
for (const scale of [1, 2]) {
  test(`at a device scale of ${scale}, the focus ring is clear of the text`, async (t) => {
    const page = await openPage(t, { deviceScaleFactor: scale });
    const ring = async (selector) => {
      const clip = await page.$eval(selector, (e) => {
        e.focus();
        e.style.caretColor = 'transparent';
        const r = e.getBoundingClientRect();
        const x = Math.floor(r.left) - 4, y = Math.floor(r.top) - 4;
        return { x, y, width: Math.ceil(r.right) + 4 - x, height: Math.ceil(r.bottom) + 4 - y };
      });
      const shot = async (style) => {
        await page.$eval(selector, (e, style) => { Object.assign(e.style, style); }, style);
        return decodePng(Buffer.from(await page.screenshot({ clip })));
      };
      const ringed = await shot({ outlineStyle: '', color: '' });
      const plain = await shot({ outlineStyle: 'none' });
      const bare = await shot({ color: 'transparent' });
      await page.$eval(selector, (e) => { Object.assign(e.style, { outlineStyle: '', color: '', caretColor: '' }); });
      const marks = (a, b) => {
        const at = [];
        for (let y = 0; y < a.height; ++y) for (let x = 0; x < a.width; ++x) if (a.rgb(x, y) !== b.rgb(x, y)) at.push([x, y]);
        return at;
      };
      return { ring: marks(ringed, plain), text: marks(plain, bare) };
    };
    for (const selector of ['.vcl-window input', '.vcl-window button.vcl-button']) {
      await t.test(selector, async () => {
        const { ring: drawn, text } = await ring(selector);
        assert.ok(drawn.length > 0, 'no focus ring');
        assert.ok(text.length > 0, 'no text');
        const near = drawn.find(([x, y]) => text.some(([u, v]) => Math.abs(u - x) <= 1 && Math.abs(v - y) <= 1));
        assert.equal(near, undefined, `the ring touches the text at ${near} (device pixels)`);
      });
    }
  });
}

// In a light and a dark scheme the window is drawn as a desktop of that scheme draws it: the
// face light or dark, the fields lighter or darker than it, in a dark one the buttons lighter,
// the caption readable.
for (const [scheme, dark] of [['light', false], ['dark', true]]) {
  test(`in a ${scheme} scheme`, async (t) => {
    let on = browser;
    if (browserName === 'firefox') {
      on = await launch(browserName, { firefoxPrefs: { 'layout.css.prefers-color-scheme.content-override': dark ? 0 : 1 } });
      t.after(() => on.close());
    }
    const page = await openPage(t, {}, on);
    if (browserName === 'chromium') await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
    assert.equal(await page.evaluate(() => matchMedia('(prefers-color-scheme: dark)').matches), dark, 'the scheme');
    const face = luminance(await painted(page, '.vcl-window .vcl-client', 'backgroundColor'));
    const field = luminance(await painted(page, '.vcl-window input', 'backgroundColor'));
    assert.ok(dark ? face < 0.1 : face > 0.5, `the face's luminance is ${face.toFixed(3)}`);
    assert.ok(dark ? field < face : field > face, `the field (${field.toFixed(3)}) against the face (${face.toFixed(3)})`);
    if (dark) {
      const button = luminance(await painted(page, '.vcl-window button.vcl-button', 'backgroundColor'));
      assert.ok(button > face, `go (${button.toFixed(3)}) against the face (${face.toFixed(3)})`);
    }
    const contrast = await textContrast(page, '.vcl-window .vcl-title');
    assert.ok(contrast >= 4.5, `the caption has a contrast of ${contrast.toFixed(2)}`);
    await withBox(page, async () => {
      const boxFace = luminance(await painted(page, 'dialog.vcl-box[open]', 'backgroundColor'));
      assert.ok(dark ? boxFace < 0.1 : boxFace > 0.5, `the box's face's luminance is ${boxFace.toFixed(3)}`);
      // Read at four times the pixels: the message's thin letters at one have few pixels of their
      // full colour.
      const { background, ink } = await paintedColours(page, 'dialog.vcl-box[open] .vcl-box-text');
      const [light, darker] = [background, ink].map((c) => luminance([16, 8, 0].map((s) => (c >> s) & 0xFF)))
        .sort((a, b) => b - a);
      const message = (light + 0.05) / (darker + 0.05);
      assert.ok(message >= 4.5, `the box's message has a contrast of ${message.toFixed(2)}`);
    });
  });
}
