// The program's page as assistive technology meets it, from outside: axe-core's audit of the
// page and of its error box (no violation allowed), and the window's and controls' roles, names
// and descriptions from the browser's accessibility tree (Chromium, headless), or with --atspi
// (inside session.sh) over AT-SPI, where the go button is also pressed through its action, and
// again behind the open box, where it runs nothing.
//   node accessibility.mjs BROWSER DIST [--atspi]
// program.mjs runs the headless checks in its own browser through accessibility().

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import test from 'node:test';
import { pathToFileURL } from 'node:url';
import { BROWSERS, launch, serve, startReader } from './browser.mjs';
import { mainWindow, notAnInteger } from './main_window.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// What a screen reader is told of each part of the window, in the suite's words.
const EXPECTED = [
  { selector: '.vcl-window', role: 'window', name: mainWindow.caption,
    description: mainWindow[`description.${mainWindow.form}`] },
  { selector: '.vcl-window input:nth-of-type(1)', role: 'text', name: mainWindow['name.A'], value: mainWindow.start_text },
  { selector: '.vcl-window input:nth-of-type(2)', role: 'text', name: mainWindow['name.B'], value: '' },
  { selector: '.vcl-window input:nth-of-type(3)', role: 'text', name: mainWindow['name.C'], value: '' },
  { selector: '.vcl-window button.vcl-button', role: 'button', name: 'go', action: 'press' },
  { selector: '.vcl-window input:nth-of-type(4)', role: 'text', name: mainWindow['name.nfield'], value: '' },
];
const ROLES = { dialog: 'window', alertdialog: 'window', textbox: 'text', entry: 'text',
  button: 'button', 'push button': 'button' };

async function audit(t, page, what) {
  // Evaluated from outside the page, so the page's policy, which allows no such script, stays.
  await page.evaluate(axeSource);
  const result = await page.evaluate(async () => {
    const found = await window.axe.run(document, { resultTypes: ['violations'] });
    return { passes: found.passes.length,
      violations: found.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`) };
  });
  await t.test(`axe-core audits the page ${what}`, () => assert.ok(result.passes > 0, JSON.stringify(result)));
  await t.test(`axe-core finds no violation ${what}`, () => assert.deepEqual(result.violations, []));
}

// The checks in a browser already started, on the page at origin, as subtests of t.
export async function accessibility(t, browser, origin, browserName, askReader = null) {
  const atspi = askReader !== null;
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 640 });
  await page.goto(origin + '/');
  await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 });
  await audit(t, page, 'in the window');

  for (const expected of EXPECTED) {
    const element = await page.$(expected.selector);
    let read;
    if (atspi) {
      const id = await element.evaluate((e) => e.id);
      const answer = await askReader({ op: 'read', id });
      read = { role: ROLES[answer.role] || answer.role, name: answer.name, description: answer.description,
        value: answer.value, action: answer.action };
    } else if (browserName === 'chromium') {
      const node = await page.accessibility.snapshot({ root: element, interestingOnly: false });
      read = { role: ROLES[node.role] || node.role, name: node.name, description: node.description || '',
        value: node.value === undefined ? '' : String(node.value) };
    } else {
      break; // WebDriver BiDi gives no accessibility tree to read
    }
    const want = { role: expected.role, name: expected.name };
    if (expected.description !== undefined) want.description = expected.description;
    if (expected.value !== undefined) want.value = expected.value;
    if (expected.action !== undefined && atspi) want.action = expected.action;
    const got = Object.fromEntries(Object.keys(want).map((key) => [key, read[key]]));
    await t.test(`${expected.name} reads as a ${expected.role}`, () => assert.deepEqual(got, want));
  }

  if (atspi) {
    // The go button pressed through its action runs go, as a click does.
    const id = await page.$eval('.vcl-window button.vcl-button', (e) => e.id);
    const done = (await askReader({ op: 'do', id })).done;
    await t.test('the go button has an action', () => assert.equal(done, true));
    await page.waitForFunction(() => document.querySelectorAll('.vcl-window input')[3].value === 'n=16',
      { timeout: 10000 }).catch(() => {});
    const count = await page.$eval('.vcl-window input:nth-of-type(4)', (e) => e.value);
    await t.test('its action runs go', () => assert.equal(count, 'n=16'));
  }

  // The error box: an alert dialog named by the program's title and described by its text.
  await page.$eval('.vcl-window input', (e) => e.focus());
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.type('7,<b>x</b>,y');
  const go = await page.$eval('.vcl-window button.vcl-button', (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await page.mouse.click(go.x, go.y);
  await page.waitForSelector('dialog.vcl-box[open]', { timeout: 10000 });
  if (atspi) {
    const id = await page.$eval('dialog.vcl-box[open]', (e) => e.id);
    const box = await askReader({ op: 'read', id });
    await t.test('the box is a dialog to a screen reader', () =>
      assert.ok(box.role === 'alert' || box.role === 'dialog', JSON.stringify(box)));
    await t.test('the box is named by the title and described by its text', () =>
      assert.deepEqual({ name: box.name, description: box.description },
        { name: 'numberlist', description: notAnInteger('<b>x</b>') }));

    // The box is modal to a screen reader too: go pressed through its action meanwhile reaches
    // no button, runs nothing and opens no second box. (Nothing to wait for but the fault: two
    // seconds of it.)
    const afterTheError = ['<b>x</b>,y', '7,<b>x</b>,y', 'n=2'];
    const fields = () => page.$$eval('.vcl-window input', (inputs) =>
      [inputs[0].value, inputs[1].value, inputs[3].value]);
    await page.evaluate(() => {
      window.clicksBehindTheBox = 0;
      document.addEventListener('click', (event) => {
        if (event.target.closest('.vcl-window')) ++window.clicksBehindTheBox;
      }, true);
    });
    const goId = await page.$eval('.vcl-window button.vcl-button', (e) => e.id);
    await askReader({ op: 'do', id: goId });
    await page.waitForFunction((expected) => {
      const inputs = document.querySelectorAll('.vcl-window input');
      return document.querySelectorAll('dialog.vcl-box[open]').length > 1
        || [inputs[0].value, inputs[1].value, inputs[3].value].join('\n') !== expected;
    }, { timeout: 2000 }, afterTheError.join('\n')).catch(() => {});
    const behind = await page.evaluate(() => ({ clicks: window.clicksBehindTheBox,
      boxes: document.querySelectorAll('dialog.vcl-box[open]').length }));
    await t.test('go pressed behind the box reaches no button', () => assert.equal(behind.clicks, 0));
    await t.test('go pressed behind the box opens no second box', () => assert.equal(behind.boxes, 1));
    await t.test('go pressed behind the box leaves the fields as the error left them', async () =>
      assert.deepEqual(await fields(), afterTheError));
  } else if (browserName === 'chromium') {
    const node = await page.accessibility.snapshot({ root: await page.$('dialog.vcl-box[open]'), interestingOnly: false });
    await t.test('the box is an alert dialog, named and described', () =>
      assert.deepEqual({ role: node.role, name: node.name, description: node.description },
        { role: 'alertdialog', name: 'numberlist', description: notAnInteger('<b>x</b>') }));
  }
  await audit(t, page, 'with the error box open');
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const atspi = args.includes('--atspi');
  const [browserName, dist] = args.filter((arg) => arg !== '--atspi');
  if (!BROWSERS.includes(browserName) || !dist) {
    console.error('usage: node accessibility.mjs chromium|firefox DIST [--atspi]');
    process.exit(2);
  }
  await test(`accessibility in ${browserName}${atspi ? ' over AT-SPI' : ''}`, async (t) => {
    const reader = atspi ? startReader() : null;
    const { server, origin } = await serve(dist);
    const browser = await launch(browserName, atspi ? {
      headless: false,
      ownDesktop: true,
      chromiumArgs: ['--force-renderer-accessibility', '--ozone-platform=x11', '--disable-features=Translate'],
    } : {});
    try {
      await accessibility(t, browser, origin, browserName, reader !== null ? reader.ask : null);
    } finally {
      if (reader !== null) reader.end();
      await browser.close();
      server.close();
    }
  });
}
