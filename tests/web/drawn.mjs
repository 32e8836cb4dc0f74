// What the page delivers and draws, read from the browser: the policy in the page and in the
// server's header, directive by directive; the box's line breaks as lines on screen; the
// window's description kept for a screen reader and not drawn; the fonts at the described pixel
// sizes; the page's icon transparent where the program's drawing is; a ring around the control that has the
// keyboard's focus.
//   node drawn.mjs BROWSER DIST
// program.mjs runs it in its own browser through drawn().

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import test from 'node:test';
import { pathToFileURL } from 'node:url';
import { BROWSERS, chord, decodePng, launch, serve } from './browser.mjs';
import { mainWindow, notAnInteger } from './main_window.mjs';

// The page's policy: only its own files, scripts and WebAssembly compiled from them, nothing
// inline, no plugin, no base or form elsewhere. The header adds what only a header can say.
const POLICY = {
  'default-src': "'self'",
  'script-src': "'self' 'wasm-unsafe-eval'",
  'style-src': "'self'",
  'img-src': "'self'",
  'connect-src': "'self'",
  'manifest-src': "'self'",
  'worker-src': "'self'",
  'object-src': "'none'",
  'base-uri': "'none'",
  'form-action': "'none'",
};

// A policy string as its directives, each with its sources in the order written.
function directives(policy) {
  const parsed = {};
  for (const directive of String(policy).split(';')) {
    const [name, ...sources] = directive.trim().split(/\s+/);
    if (name) {
      assert.equal(name.toLowerCase() in parsed, false, `${name} twice`);
      parsed[name.toLowerCase()] = sources.join(' ');
    }
  }
  return parsed;
}

// The fonts as ui/Unit1.dfm describes them: the fields' of height -21 and the form's of -11,
// which go takes.
const DESCRIPTION = mainWindow[`description.${mainWindow.form}`];
const FIELD_PIXELS = 21;
const FORM_PIXELS = 11;

// The program's drawing, ui/numberlist.xpm (copied beside this file), as its size and, pixel by
// pixel, whether it is transparent: of one character a pixel, "None" the transparent colour.
function drawing() {
  const strings = [...readFileSync(new URL('./numberlist.xpm', import.meta.url), 'utf8')
    .matchAll(/"([^"]*)"/g)].map((m) => m[1]);
  const [width, height, colours, perPixel] = strings[0].trim().split(/\s+/).map(Number);
  assert.equal(perPixel, 1, 'one character a pixel');
  const clear = new Set(strings.slice(1, 1 + colours).filter((entry) => /\sc\s+None$/i.test(entry))
    .map((entry) => entry[0]));
  const rows = strings.slice(1 + colours, 1 + colours + height);
  assert.equal(rows.length, height);
  return { size: width + 'x' + height, transparent: rows.flatMap((row) => [...row].map((c) => clear.has(c))) };
}

// In a browser already started, with the page served from origin, as subtests of t.
export async function drawn(t, browser, origin) {
  const page = await browser.newPage();
  try {
    await page.setViewport({ width: 1024, height: 640 });
    const response = await page.goto(origin + '/');
    await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 });

    const meta = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
    await t.test('the page\'s policy is exactly its directives', () => assert.deepEqual(directives(meta), POLICY));
    const header = response.headers()['content-security-policy'];
    await t.test('the server\'s policy is the page\'s and forbids framing', () =>
      assert.deepEqual(directives(header), { ...POLICY, 'frame-ancestors': "'none'" }));

    // The description names the window for a screen reader; the window shows none of it.
    const description = await page.$eval('.vcl-window', (w, text) => {
      const by = document.getElementById(w.getAttribute('aria-describedby') || '');
      const holders = [...w.querySelectorAll('*')].filter((e) => e.textContent.includes(text));
      return { text: by === null ? null : by.textContent, drawn: w.innerText.includes(text),
        boxes: holders.reduce((sum, e) => sum + e.getClientRects().length, 0) };
    }, DESCRIPTION);
    await t.test('the window\'s description is its accessible description', () =>
      assert.equal(description.text, DESCRIPTION));
    await t.test('the window\'s description is not drawn', () =>
      assert.deepEqual({ drawn: description.drawn, boxes: description.boxes }, { drawn: false, boxes: 0 }));

    // The computed size is what the browser lays the glyphs out at; a point is 4/3 of a pixel.
    const sizes = await page.$$eval('.vcl-window input, .vcl-window button.vcl-button',
      (controls) => controls.map((c) => getComputedStyle(c).fontSize));
    await t.test('each control\'s font has the described pixel height', () => assert.deepEqual(sizes,
      [FIELD_PIXELS, FIELD_PIXELS, FIELD_PIXELS, FORM_PIXELS, FIELD_PIXELS].map((px) => px + 'px')));
    const glyph = await page.$eval('.vcl-window button.vcl-button', (go) => {
      const range = document.createRange();
      range.selectNodeContents(go);
      return range.getBoundingClientRect().height;
    });
    // A line box of the text is at least its em and well under twice it.
    await t.test('go\'s caption is drawn at its pixel height', () =>
      assert.ok(glyph >= FORM_PIXELS && glyph < FORM_PIXELS * 1.6, String(glyph)));

    // The page's own icon, as the browser decodes it, against the program's drawing it is made
    // from: transparent where the drawing is, and opaque where it is.
    const alpha = await page.evaluate(async () => {
      const image = new Image();
      image.src = document.querySelector('link[rel="icon"]').href;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
      return { size: canvas.width + 'x' + canvas.height, alpha: data.filter((_, i) => i % 4 === 3).join(',') };
    });
    const picture = drawing();
    await t.test('the icon is transparent where the picture is', () => {
      assert.equal(alpha.size, picture.size);
      const drawnAlpha = alpha.alpha.split(',').map(Number);
      assert.ok(picture.transparent.some((clear) => clear), 'the picture has transparent pixels');
      assert.ok(picture.transparent.some((clear) => !clear), 'the picture has opaque pixels');
      const wrong = picture.transparent.filter((clear, i) => clear !== (drawnAlpha[i] === 0)).length;
      assert.equal(wrong, 0, `${wrong} pixels differ in transparency`);
      assert.equal(drawnAlpha.filter((a) => a !== 0 && a !== 255).length, 0, 'pixels neither clear nor opaque');
    });

    // go with the keyboard's focus and without, drawn at twice the pixels: a ring shows around
    // it. go has no caret that blinks, so only the ring can differ.
    const around = await page.$eval('.vcl-window button.vcl-button', (go) => {
      const r = go.getBoundingClientRect();
      return { x: r.left - 4, y: r.top - 4, width: r.width + 8, height: r.height + 8 };
    });
    const shot = async () => decodePng(Buffer.from(await page.screenshot({ clip: around })));
    const focusGo = async () => {
      await page.$eval('.vcl-window input', (field) => field.focus());
      for (let i = 0; i < 3; ++i) await chord(page, 'Tab');
      return page.evaluate(() => document.activeElement.textContent);
    };
    const focused = await focusGo();
    const ringed = await shot();
    await chord(page, 'Tab');
    const plain = await shot();
    let differ = 0;
    for (let y = 0; y < plain.height; ++y) {
      for (let x = 0; x < plain.width; ++x) if (plain.rgb(x, y) !== ringed.rgb(x, y)) ++differ;
    }
    await t.test('the focused control shows a ring', () => {
      assert.equal(focused, 'go');
      // A ring of one pixel around a 75x25 button is some 150 pixels.
      assert.ok(differ >= 60, `${differ} pixels differ`);
    });

    // A bad item with a line break: the box shows its text's lines as lines.
    // Put on the clipboard from a field of the test's own, as another program would, and pasted.
    await page.evaluate(() => {
      const other = document.body.appendChild(document.createElement('textarea'));
      other.id = 'other-program';
      other.value = 'text';
      other.addEventListener('copy', (e) => {
        e.clipboardData.setData('text/plain', 'x\r\ny,1');
        e.preventDefault();
      });
    });
    await page.click('#other-program');
    await chord(page, 'KeyA', ['Control']);
    await chord(page, 'KeyC', ['Control']);
    await page.evaluate(() => document.getElementById('other-program').remove());
    await page.click('.vcl-window input');
    await chord(page, 'KeyA', ['Control']);
    await chord(page, 'KeyV', ['Control']);
    await page.click('.vcl-window button.vcl-button');
    await page.waitForSelector('dialog.vcl-box[open]', { timeout: 10000 });
    const lines = await page.$eval('dialog.vcl-box[open] .vcl-box-text', (p) => {
      const range = document.createRange();
      range.selectNodeContents(p);
      const tops = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
      return { text: p.textContent, lines: tops.size };
    });
    await t.test('the box shows each line of its text on a line of its own', () =>
      assert.deepEqual(lines, { text: notAnInteger('x\r\ny'), lines: 2 }));
    await page.click('dialog.vcl-box[open] button');
  } finally {
    await page.close();
  }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [browserName, dist] = process.argv.slice(2);
  if (!BROWSERS.includes(browserName) || !dist) {
    console.error('usage: node drawn.mjs chromium|firefox DIST');
    process.exit(2);
  }
  await test(`drawn in ${browserName}`, async (t) => {
    const { server, origin } = await serve(dist);
    const browser = await launch(browserName);
    try {
      await drawn(t, browser, origin);
    } finally {
      await browser.close();
      server.close();
    }
  });
}
