// The whole program as a user meets it in a browser: the distribution folder served from
// 127.0.0.1, the start texts, go, a bad item's box, a paste, markup and script-like items that
// must stay text, the hostile items, and the window closed; under the page's
// Content-Security-Policy, fetching nothing but its own files. Screenshots go to SCREENSHOTS.
// Then, in the same browser, the page's accessibility (accessibility.mjs) and its offline start
// (offline.mjs).
//   node program.mjs BROWSER DIST SCREENSHOTS

import { mkdirSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { accessibility } from './accessibility.mjs';
import { BROWSERS, chord, launch, serve } from './browser.mjs';
import { offline } from './offline.mjs';

const [browserName, dist, screenshots] = process.argv.slice(2);
if (!BROWSERS.includes(browserName) || !dist || !screenshots) {
  console.error('usage: node program.mjs chromium|firefox DIST SCREENSHOTS');
  process.exit(2);
}
mkdirSync(screenshots, { recursive: true });

const START = '1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16';
const notAnInteger = (item) => `'${item}' ist kein g\u00fcltiger Integerwert.`;

let failures = 0;
function check(ok, what, detail = '') {
  if (!ok) {
    failures += 1;
    console.log(`FAILED: ${what}${detail === '' ? '' : ': ' + JSON.stringify(detail).slice(0, 300)}`);
  } else {
    console.log(`ok: ${what}`);
  }
}

// Another program, on a page of its own, which copies a text whole to the clipboard.
const OTHER = {
  '/other-program.html': '<!doctype html><html lang="en"><head><meta charset="utf-8"><title>other</title>'
    + '<script src="other-program.js" defer></script></head><body><textarea id="t">text</textarea></body></html>',
  '/other-program.js': "document.getElementById('t').addEventListener('copy', (e) => {"
    + " e.clipboardData.setData('text/plain', window.offered); e.preventDefault(); });",
};

const { server, requests, origin } = await serve(dist, () => null, OTHER);
const browser = await launch(browserName);
const own = new Set(['/', ...readdirSync(dist).map((name) => '/' + name)]);

try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 640 });
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error.message || error)));
  // Every breach of the policy is noted, before the page's own scripts run.
  await page.evaluateOnNewDocument(() => {
    window.policyBreaches = [];
    document.addEventListener('securitypolicyviolation',
      (e) => window.policyBreaches.push(e.violatedDirective + ' ' + e.blockedURI));
  });
  const other = await browser.newPage();
  await other.goto(origin + '/other-program.html');
  await page.bringToFront();
  await page.goto(origin + '/');
  await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 });

  const fields = async () => page.$$eval('.vcl-window input', (inputs) => inputs.map((i) => i.value));
  const held = async (index) => page.$$eval('.vcl-window input', (inputs, i) => inputs[i].value, index);
  const centre = async (selector) => page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  const clickOn = async (selector) => {
    const at = await centre(selector);
    await page.mouse.click(at.x, at.y);
  };
  // The program handles the click as its next task; two frames later it has drawn the result.
  const settled = async () => page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const go = async () => {
    await clickOn('.vcl-window button.vcl-button');
    await settled();
  };
  const box = async () => page.waitForSelector('dialog.vcl-box[open]', { timeout: 10000 })
    .then(() => page.$eval('dialog.vcl-box[open]', (d) => ({
      title: d.querySelector('.vcl-title').textContent,
      text: d.querySelector('.vcl-box-text').textContent,
      buttons: d.querySelectorAll('button').length,
      focused: document.activeElement === d.querySelector('button'),
    })), () => null);
  const closeBox = async () => {
    await clickOn('dialog.vcl-box[open] button');
    await page.waitForFunction(() => document.querySelector('dialog[open]') === null, { timeout: 10000 });
  };
  const typeIntoA = async (text) => {
    await clickOn('.vcl-window input');
    await chord(page, 'KeyA', ['Control']);
    await page.keyboard.type(text);
  };
  const pasteIntoA = async (text) => {
    await other.bringToFront();
    await other.evaluate((t) => { window.offered = t; }, text);
    const at = await other.$eval('#t', (e) => {
      const r = e.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await other.mouse.click(at.x, at.y);
    await chord(other, 'KeyA', ['Control']);
    await chord(other, 'KeyC', ['Control']);
    await page.bringToFront();
    await clickOn('.vcl-window input');
    await chord(page, 'KeyA', ['Control']);
    await chord(page, 'KeyV', ['Control']);
  };

  // The window as described, with its start texts.
  const window = await page.$eval('.vcl-window', (w) => {
    const r = w.getBoundingClientRect();
    return { width: r.width, height: r.height, caption: w.querySelector('.vcl-title').textContent,
      focused: document.activeElement.value };
  });
  check(window.width === 696 && window.height === 480, 'the window is 696x480 outside', window);
  check(window.caption === 'Form1', 'the caption is Form1', window.caption);
  check(JSON.stringify(await fields()) === JSON.stringify([START, '', '', '']), 'the start texts', await fields());
  check(window.focused === START, 'the first field has the focus');
  // The tab's icon is the page's own, which loads under the page's policy as a 32-pixel image.
  check(await page.evaluate(() => {
    const image = new Image();
    image.src = document.querySelector('link[rel="icon"]').href;
    return image.decode().then(() => image.naturalWidth === 32 && image.naturalHeight === 32, () => false);
  }), 'the icon is the program\'s');
  await page.screenshot({ path: join(screenshots, `${browserName}-start.png`) });

  // Tab follows the description's order: A, B, C, go, the count.
  const order = [];
  for (let i = 0; i < 5; ++i) {
    order.push(await page.evaluate(() => document.activeElement.tagName + ':' + (document.activeElement.getAttribute('aria-label') || '')));
    await page.keyboard.press('Tab');
  }
  check(order.join(' ') === 'INPUT:Input list INPUT:Listing INPUT:Spare field BUTTON:go INPUT:Count', 'Tab order', order);

  // go on the start text.
  await go();
  check((await held(1)) === START + ',' && (await held(3)) === 'n=16', 'go counts and lists', await fields());
  await page.screenshot({ path: join(screenshots, `${browserName}-go.png`) });

  // A bad item is named in a modal box; the window runs on.
  await typeIntoA('x,1');
  await go();
  const bad = await box();
  check(bad !== null && bad.text === notAnInteger('x') && bad.title === 'numberlist' && bad.buttons === 1,
    'a bad item\'s box', bad);
  check(bad !== null && bad.focused, 'the box has the focus');
  await page.screenshot({ path: join(screenshots, `${browserName}-error-box.png`) });
  // The rest of the page is inert while the box is open: a click on go does nothing.
  await clickOn('.vcl-window button.vcl-button').catch(() => {});
  check((await page.$$('dialog[open]')).length === 1, 'one box, modal');
  await closeBox();
  check(await page.evaluate(() => document.activeElement.textContent === 'go'), 'the focus goes back to go');
  check((await held(3)) === 'n=1' && (await held(0)) === 'x,1', 'the window runs on after the box', await fields());

  // A pasted list with a line break stays whole, shown with visible signs, and reaches go.
  await pasteIntoA('1,2\r\n3,4');
  check((await held(0)) === '1,2\u240D\u240A3,4', 'the pasted line break is shown', await held(0));
  await go();
  const pasted = await box();
  check(pasted !== null && pasted.text === notAnInteger('2\r\n3'), 'the item with the break is named', pasted);
  if (pasted !== null) await closeBox();

  // Markup and script-like items are text: in the field, in the box, and nothing runs.
  const markup = ['<img src=x onerror=window.pwned=1>', '</dialog><script>window.pwned=2</script>',
    '"><svg onload=window.pwned=3>', '&lt;b&gt;', "'); window.pwned=4; ('"];
  for (const item of markup) {
    await typeIntoA(item + ',1');
    check((await held(0)) === item + ',1', 'typed markup stays text in A', item);
    await go();
    const shown = await box();
    check(shown !== null && shown.text === notAnInteger(item), 'the box shows markup as text', shown);
    if (shown !== null) await closeBox();
  }
  check(await page.evaluate(() => window.pwned === undefined), 'no markup item ran');
  check(await page.evaluate(() => document.querySelectorAll('img, script:not([src]), .vcl-window svg, .vcl-box svg:not(.vcl-stop)').length === 0),
    'no element was made of an item');

  // The hostile items go through whole; half a surrogate pair is no character, and the page's
  // text conversion makes it U+FFFD.
  const hostile = [
    ['nul', '7\u00008', notAnInteger('7\u24008'), '7\u24008'],
    ['lone surrogate', '\uDC00', notAnInteger('\uFFFD'), null],
    ['right-to-left marks', '\u200F1\u200E2\u061C', notAnInteger('\u200F1\u200E2\u061C'), '\u200F1\u200E2\u061C'],
    ['control characters', 'a\u0001\u001b[31m\u007f', notAnInteger('a\u0001\u001b[31m\u007f'), 'a\u0001\u001b[31m\u007f'],
  ];
  for (const [name, text, message, field] of hostile) {
    await pasteIntoA(text + ',1');
    if (name === 'nul' && browserName === 'firefox') {
      // Firefox's clipboard drops a NUL before the page sees the paste.
      check((await held(0)) === '78,1', 'nul: Firefox pastes the text without it', await held(0));
      continue;
    }
    if (field !== null) check((await held(0)) === field + ',1', `${name}: the field shows it`, await held(0));
    await go();
    const shown = await box();
    check(shown !== null && shown.text === message, `${name}: the box names it`, shown);
    if (shown !== null) await closeBox();
  }
  const mebibyte = 'y'.repeat(1 << 20);
  await pasteIntoA(mebibyte + ',1');
  check((await held(0)).length === (1 << 20) + 2, 'a 1 MiB item is kept whole');
  await go();
  const long = await box();
  check(long !== null && long.text.startsWith("'yyy") && long.text.endsWith("' ist kein g\u00fcltiger Integerwert.")
    && long.text.includes('\u2026') && long.text.length < 600, 'a 1 MiB item is named, shortened', long && long.text.length);
  if (long !== null) await closeBox();

  // In a dark scheme the page follows with the system's colours.
  if (browserName === 'chromium') {
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    await typeIntoA(START);
    await go();
    const dark = await page.$eval('.vcl-window input', (i) => getComputedStyle(i).backgroundColor);
    check(dark !== 'rgb(255, 255, 255)', 'the fields are dark in a dark scheme', dark);
    await page.screenshot({ path: join(screenshots, `${browserName}-dark.png`) });
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
  }

  // Closing the window ends the program; the page says so and offers to start it again.
  await clickOn('.vcl-window .vcl-close');
  await page.waitForSelector('#vcl-ended:not([hidden])', { timeout: 10000 }).catch(() => {});
  check(await page.$eval('#vcl-ended', (e) => !e.hidden && e.textContent.includes('beendet')).catch(() => false),
    'the page says the program has ended');
  check((await page.$$('.vcl-window')).length === 0, 'the window is gone');
  await page.screenshot({ path: join(screenshots, `${browserName}-ended.png`) });
  await clickOn('#vcl-ended button');
  await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 }).catch(() => {});
  check(JSON.stringify(await fields()) === JSON.stringify([START, '', '', '']), 'it starts again');

  const breaches = await page.evaluate(() => window.policyBreaches);
  check(breaches.length === 0, 'nothing breached the Content-Security-Policy', breaches);
  check(errors.length === 0, 'no script error', errors);
  const strangers = requests.filter((path) => !own.has(path) && !(path in OTHER));
  check(strangers.length === 0, 'the page fetched nothing but its own files', strangers);
  await page.close();
  await other.close();

  await accessibility(browser, origin, browserName, check);
  await offline(browser, dist, browserName, check);
} finally {
  await browser.close();
  server.close();
}
console.log(failures === 0 ? `whole program in ${browserName}: passed` : `whole program in ${browserName}: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
