// The whole program as a user meets it in a browser: the distribution folder served from
// 127.0.0.1, the start texts, go, a bad item's box, typed texts, a text composed through an input
// method, a paste, a copy with markup, a text dragged between fields, markup and script-like
// items that must stay text, the hostile items, the page's live regions, and the window closed;
// under the page's Content-Security-Policy, fetching nothing but its own files. Screenshots go to
// SCREENSHOTS.
// Then, in the same browser, the page's accessibility (accessibility.mjs), what it delivers and
// draws (drawn.mjs) and its offline start (offline.mjs).
//   node program.mjs BROWSER DIST SCREENSHOTS

import assert from 'node:assert/strict';
import { mkdirSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import test from 'node:test';
import { accessibility } from './accessibility.mjs';
import { BROWSERS, chord, launch, serve } from './browser.mjs';
import { drawn } from './drawn.mjs';
import { mainWindow, notAnInteger } from './main_window.mjs';
import { offline } from './offline.mjs';

const [browserName, dist, screenshots] = process.argv.slice(2);
if (!BROWSERS.includes(browserName) || !dist || !screenshots) {
  console.error('usage: node program.mjs chromium|firefox DIST SCREENSHOTS');
  process.exit(2);
}
mkdirSync(screenshots, { recursive: true });

const START = mainWindow.start_text;

// Another program, on a page of its own, which copies a text whole to the clipboard, and as a
// web page does, as markup too where it is given one.
const OTHER = {
  '/other-program.html': '<!doctype html><html lang="en"><head><meta charset="utf-8"><title>other</title>'
    + '<script src="other-program.js" defer></script></head><body><textarea id="t">text</textarea></body></html>',
  '/other-program.js': "document.getElementById('t').addEventListener('copy', (e) => {"
    + " e.clipboardData.setData('text/plain', window.offered);"
    + " if (window.offeredHtml) e.clipboardData.setData('text/html', window.offeredHtml);"
    + " e.preventDefault(); });",
};

await test(`whole program in ${browserName}`, async (t) => {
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
    const field = (index) => `.vcl-window input:nth-of-type(${index + 1})`;
    const pasteInto = async (index, text, html = null) => {
      await other.bringToFront();
      await other.evaluate((t, h) => { window.offered = t; window.offeredHtml = h; }, text, html);
      const at = await other.$eval('#t', (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
      });
      await other.mouse.click(at.x, at.y);
      await chord(other, 'KeyA', ['Control']);
      await chord(other, 'KeyC', ['Control']);
      await page.bringToFront();
      await clickOn(field(index));
      await chord(page, 'KeyA', ['Control']);
      await chord(page, 'KeyV', ['Control']);
    };
    const pasteIntoA = (text, html) => pasteInto(0, text, html);

    // The window as described, with its start texts.
    const window = await page.$eval('.vcl-window', (w) => {
      const r = w.getBoundingClientRect();
      return { width: r.width, height: r.height, caption: w.querySelector('.vcl-title').textContent,
        focused: document.activeElement.value };
    });
    await t.test('the window is 696x480 outside', () =>
      assert.deepEqual({ width: window.width, height: window.height }, { width: 696, height: 480 }));
    await t.test(`the caption is ${mainWindow.caption}`, () => assert.equal(window.caption, mainWindow.caption));
    // A screen reader speaks the names in the page's language: the program's own, German.
    const languages = await page.evaluate(() => [document.documentElement.lang,
      ...[...document.querySelectorAll('[lang]')].map((e) => e.lang)]);
    await t.test('the page and everything in it is German', () =>
      assert.deepEqual([...new Set(languages)], ['de']));
    const started = await fields();
    await t.test('the start texts', () => assert.deepEqual(started, [START, '', '', '']));
    await t.test('the first field has the focus', () => assert.equal(window.focused, START));
    // The browser offers no earlier entries of its own for the fields.
    const offered = await page.$$eval('.vcl-window input', (inputs) => inputs.map((i) => i.autocomplete));
    await t.test('the fields ask the browser to complete nothing', () => assert.deepEqual(offered, ['off', 'off', 'off', 'off']));
    // A screen reader is told of a live region's change only where the region was there, and
    // live, before it: the page's section for the program's end, and the line of a new version,
    // empty until there is one (in a secure context, where the page looks for new versions).
    const regions = await page.$eval('#vcl-ended', (ended) => ({ ended: ended.hidden
      && (['polite', 'assertive'].includes(ended.getAttribute('aria-live')) || ['status', 'alert'].includes(ended.getAttribute('role'))),
      secure: window.isSecureContext }));
    await t.test('the section for the program\'s end is a live region, hidden, from the start', () => assert.equal(regions.ended, true));
    const updateLine = await page.waitForFunction(() => [...document.querySelectorAll('[role="status"], [aria-live]')]
      .some((e) => e.id !== 'vcl-ended' && !e.closest('.vcl-window') && e.textContent === ''), { timeout: 10000 })
      .then(() => true, () => false);
    await t.test('the region of the line of a new version is there, empty', () => assert.deepEqual([regions.secure, updateLine], [true, true]));
    // The tab's icon is the page's own, which loads under the page's policy as a 32-pixel image.
    const icon = await page.evaluate(() => {
      const image = new Image();
      image.src = document.querySelector('link[rel="icon"]').href;
      return image.decode().then(() => [image.naturalWidth, image.naturalHeight], () => null);
    });
    await t.test('the icon is the program\'s', () => assert.deepEqual(icon, [32, 32]));
    await page.screenshot({ path: join(screenshots, `${browserName}-start.png`) });

    // Tab follows the description's order: A, B, C, go, the count.
    const order = [];
    for (let i = 0; i < 5; ++i) {
      order.push(await page.evaluate(() => document.activeElement.tagName + ':' + (document.activeElement.getAttribute('aria-label') || '')));
      await page.keyboard.press('Tab');
    }
    const described = ['A', 'B', 'C', 'Button1', 'nfield']
      .map((name) => (name === 'Button1' ? 'BUTTON:' : 'INPUT:') + mainWindow[`name.${name}`]);
    await t.test('Tab order', () => assert.equal(order.join(' '), described.join(' ')));

    // go on the start text.
    await go();
    const counted = { B: await held(1), count: await held(3) };
    await t.test('go counts and lists', () => assert.deepEqual(counted, { B: START + ',', count: 'n=16' }));
    await page.screenshot({ path: join(screenshots, `${browserName}-go.png`) });

    // A bad item is named in a modal box; the window runs on.
    await typeIntoA('x,1');
    await go();
    const bad = await box();
    await t.test('a bad item\'s box', () => assert.deepEqual(bad && { title: bad.title, text: bad.text, buttons: bad.buttons },
      { title: 'numberlist', text: notAnInteger('x'), buttons: 1 }));
    await t.test('the box has the focus', () => assert.equal(bad && bad.focused, true));
    await page.screenshot({ path: join(screenshots, `${browserName}-error-box.png`) });
    // The rest of the page is inert while the box is open: a click on go does nothing.
    await clickOn('.vcl-window button.vcl-button').catch(() => {});
    const boxes = (await page.$$('dialog[open]')).length;
    await t.test('one box, modal', () => assert.equal(boxes, 1));
    await closeBox();
    const focused = await page.evaluate(() => document.activeElement.textContent);
    await t.test('the focus goes back to go', () => assert.equal(focused, 'go'));
    const after = { A: await held(0), count: await held(3) };
    await t.test('the window runs on after the box', () => assert.deepEqual(after, { A: 'x,1', count: 'n=1' }));

    // What is typed is what go reads: a text whose end repeats what comes before it, a leading
    // byte-order mark, which is a character as any other (the desktop keeps it).
    const typed = [
      ['its end repeating what comes before it', '1000,111', { A: '1000,111', B: '1000,111,', count: 'n=2', box: null }],
      ['a leading byte-order mark', '\uFEFFx,1', { A: '\uFEFFx,1', B: '\uFEFFx,1', count: 'n=1', box: notAnInteger('\uFEFFx') }],
    ];
    for (const [name, text, expected] of typed) {
      await typeIntoA(text);
      await go();
      const shown = expected.box === null ? null : await box();
      if (shown !== null) await closeBox();
      const read = { A: await held(0), B: await held(1), count: await held(3), box: shown && shown.text };
      await t.test(`a text typed with ${name}, and go`, () => assert.deepEqual(read, expected));
    }

    // Through an input method, as a phone's keyboard or one for another script enters text: the
    // text is composed, shown as it grows, then committed (Chromium: the DevTools protocol's IME;
    // WebDriver BiDi has none).
    if (browserName === 'chromium') {
      const ime = await page.createCDPSession();
      await clickOn('.vcl-window input');
      await chord(page, 'KeyA', ['Control']);
      for (const step of ['1', '1,', '1,2']) {
        await ime.send('Input.imeSetComposition', { text: step, selectionStart: step.length, selectionEnd: step.length });
      }
      await ime.send('Input.insertText', { text: '1,2' });
      await go();
      const composed = { A: await held(0), B: await held(1), count: await held(3) };
      await t.test('a text composed through an input method, and go', () =>
        assert.deepEqual(composed, { A: '1,2', B: '1,2,', count: 'n=2' }));
      await ime.detach();
    }

    // A copy from a web page carries markup beside the text: the field takes the text.
    await pasteIntoA('7,8', '<b>7,8</b>');
    const plain = await held(0);
    await go();
    const listed = { A: plain, B: await held(1), count: await held(3) };
    await t.test('a copy with markup is pasted as its text', () => assert.deepEqual(listed, { A: '7,8', B: '7,8,', count: 'n=2' }));

    // A pasted list with a line break stays whole, shown with visible signs, and reaches go.
    await pasteIntoA('1,2\r\n3,4');
    const shownBreak = await held(0);
    await t.test('the pasted line break is shown', () => assert.equal(shownBreak, '1,2\u2190\u00B63,4'));
    await go();
    const pasted = await box();
    await t.test('the item with the break is named', () => assert.equal(pasted && pasted.text, notAnInteger('2\r\n3')));
    if (pasted !== null) await closeBox();

    // A text dragged by the mouse from one field and dropped in another, or elsewhere in its own,
    // goes whole, line breaks and all, where it is dropped (Chromium: the DevTools protocol ends
    // the drag; WebDriver BiDi ends none).
    if (browserName === 'chromium') {
      // The middle of the first characters of a field, and the place between two of them.
      const inField = (index, first, end) => page.$eval(field(index), (input, first, end) => {
        const style = getComputedStyle(input);
        const context = document.createElement('canvas').getContext('2d');
        context.font = style.font;
        const r = input.getBoundingClientRect();
        const x = (n) => r.left + parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft)
          + context.measureText(input.value.slice(0, n)).width;
        return { x: (x(first) + x(end)) / 2, y: r.top + r.height / 2 };
      }, first, end);
      const drag = async (from, to) => {
        await page.mouse.move(from.x, from.y);
        await page.mouse.down();
        await page.mouse.move(to.x, to.y, { steps: 8 });
        await page.mouse.up();
        await settled();
      };
      const rows = [
        // C's whole text, to between "5," and "6" in A.
        ['from C into A', async () => {
          await pasteInto(2, '1,2\r\n3,4');
          await typeIntoA('5,6');
          await clickOn(field(2));
          await chord(page, 'KeyA', ['Control']);
          await drag(await inField(2, 0, 8), await inField(0, 2, 2));
        }, { A: '5,1,2\u2190\u00B63,46', C: '', box: notAnInteger('2\r\n3') }],
        // A's first five characters, "2", CR, LF, "3,", to between "4" and "6" of its own.
        ['within A', async () => {
          await clickOn(field(0));
          await page.keyboard.press('Home');
          for (let i = 0; i < 5; ++i) await chord(page, 'ArrowRight', ['Shift']);
          await drag(await inField(0, 0, 5), await inField(0, 6, 6));
        }, { A: '42\u2190\u00B63,6', C: '', box: notAnInteger('42\r\n3') }],
      ];
      for (const [name, act, expected] of rows) {
        await act();
        const dropped = { A: await held(0), C: await held(2) };
        await go();
        const shown = await box();
        if (shown !== null) await closeBox();
        await t.test(`a text dragged ${name} arrives whole`, () =>
          assert.deepEqual({ ...dropped, box: shown && shown.text }, expected));
      }
    }

    // Markup and script-like items are text: in the field, in the box, and nothing runs.
    const markup = ['<img src=x onerror=window.pwned=1>', '</dialog><script>window.pwned=2</script>',
      '"><svg onload=window.pwned=3>', '&lt;b&gt;', "'); window.pwned=4; ('"];
    for (const item of markup) {
      await typeIntoA(item + ',1');
      const typed = await held(0);
      await t.test(`typed markup stays text in A: ${item}`, () => assert.equal(typed, item + ',1'));
      await go();
      const shown = await box();
      await t.test(`the box shows markup as text: ${item}`, () => assert.equal(shown && shown.text, notAnInteger(item)));
      if (shown !== null) await closeBox();
    }
    const ran = await page.evaluate(() => typeof window.pwned);
    await t.test('no markup item ran', () => assert.equal(ran, 'undefined'));
    const made = await page.evaluate(() => document.querySelectorAll('img:not(.vcl-icon), script:not([src]), .vcl-window svg, .vcl-box svg:not(.vcl-stop)').length);
    await t.test('no element was made of an item', () => assert.equal(made, 0));

    // The hostile items go through whole; half a surrogate pair is no character, and the page's
    // text conversion makes it U+FFFD.
    const hostile = [
      ['nul', '7\u00008', notAnInteger('7\u24008'), '7\u00A48'],
      ['lone surrogate', '\uDC00', notAnInteger('\uFFFD'), null],
      ['right-to-left marks', '\u200F1\u200E2\u061C', notAnInteger('\u200F1\u200E2\u061C'), '\u200F1\u200E2\u061C'],
      ['control characters', 'a\u0001\u001b[31m\u007f', notAnInteger('a\u0001\u001b[31m\u007f'), 'a\u0001\u001b[31m\u007f'],
    ];
    for (const [name, text, message, field] of hostile) {
      await pasteIntoA(text + ',1');
      const pastedText = await held(0);
      if (name === 'nul' && browserName === 'firefox') {
        // Firefox's clipboard drops a NUL before the page sees the paste.
        await t.test('nul: Firefox pastes the text without it', () => assert.equal(pastedText, '78,1'));
        continue;
      }
      if (field !== null) await t.test(`${name}: the field shows it`, () => assert.equal(pastedText, field + ',1'));
      await go();
      const shown = await box();
      await t.test(`${name}: the box names it`, () => assert.equal(shown && shown.text, message));
      if (shown !== null) await closeBox();
    }
    const mebibyte = 'y'.repeat(1 << 20);
    await pasteIntoA(mebibyte + ',1');
    const kept = (await held(0)).length;
    await t.test('a 1 MiB item is kept whole', () => assert.equal(kept, (1 << 20) + 2));
    await go();
    const long = await box();
    await t.test('a 1 MiB item is named, shortened', () => {
      assert.notEqual(long, null);
      assert.ok(long.text.startsWith("'yyy"), long.text.slice(0, 40));
      assert.ok(long.text.endsWith(notAnInteger('').slice(1)), long.text.slice(-60));
      assert.ok(long.text.includes('\u2026'));
      assert.ok(long.text.length < 600, String(long.text.length));
    });
    if (long !== null) await closeBox();

    // In a dark scheme the page follows with the system's colours.
    if (browserName === 'chromium') {
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
      await typeIntoA(START);
      await go();
      const dark = await page.$eval('.vcl-window input', (i) => getComputedStyle(i).backgroundColor);
      await t.test('the fields are dark in a dark scheme', () => assert.notEqual(dark, 'rgb(255, 255, 255)'));
      await page.screenshot({ path: join(screenshots, `${browserName}-dark.png`) });
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
    }

    // Closing the window ends the program; the page says so and offers to start it again.
    await clickOn('.vcl-window .vcl-close');
    await page.waitForSelector('#vcl-ended:not([hidden])', { timeout: 10000 }).catch(() => {});
    const ended = await page.$eval('#vcl-ended', (e) => !e.hidden && e.textContent.includes('beendet')).catch(() => false);
    await t.test('the page says the program has ended', () => assert.equal(ended, true));
    // The keyboard is where the user can go on: on the button that starts the program again.
    const endFocus = await page.evaluate(() => document.activeElement.textContent);
    await t.test('the focus is on Neu starten', () => assert.equal(endFocus, 'Neu starten'));
    const windows = (await page.$$('.vcl-window')).length;
    await t.test('the window is gone', () => assert.equal(windows, 0));
    // As after main on a desktop: the windows went, then the toolkit with all it made, and the
    // program ended with status 0.
    const left = await page.$$eval('[data-handle]', (elements) => elements.length);
    await t.test('nothing the program made is left', () => assert.equal(left, 0));
    const status = await page.$eval('#vcl-ended', (e) => e.dataset.status);
    await t.test('the program ended with status 0', () => assert.equal(status, '0'));
    await page.screenshot({ path: join(screenshots, `${browserName}-ended.png`) });
    await clickOn('#vcl-ended button');
    await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 }).catch(() => {});
    const again = await fields();
    await t.test('it starts again', () => assert.deepEqual(again, [START, '', '', '']));

    const breaches = await page.evaluate(() => window.policyBreaches);
    await t.test('nothing breached the Content-Security-Policy', () => assert.deepEqual(breaches, []));
    await t.test('no script error', () => assert.deepEqual(errors, []));
    const strangers = requests.filter((path) => !own.has(path) && !(path in OTHER));
    await t.test('the page fetched nothing but its own files', () => assert.deepEqual(strangers, []));
    await page.close();
    await other.close();

    await t.test('accessibility', (t) => accessibility(t, browser, origin, browserName));
    await t.test('what the page delivers and draws', (t) => drawn(t, browser, origin));
    await t.test('offline start', (t) => offline(t, browser, dist, browserName));
  } finally {
    await browser.close();
    server.close();
  }
});
