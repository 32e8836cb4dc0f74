// The program's page as assistive technology meets it, from outside: axe-core's audit of the
// page and of its error box (no violation allowed), and the window's and controls' roles, names
// and descriptions from the browser's accessibility tree (Chromium, headless), or with --atspi
// (inside session.sh) over AT-SPI, where the go button is also pressed through its action.
//   node accessibility.mjs BROWSER DIST [--atspi]
// program.mjs runs the headless checks in its own browser through accessibility().

import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import { BROWSERS, launch, serve, startReader } from './browser.mjs';
import { mainWindow, notAnInteger } from './main_window.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// What a screen reader is told of each part of the window, in the suite's words.
const EXPECTED = [
  { selector: '.vcl-window', role: 'window', name: 'Form1',
    description: 'Type integers separated by commas into the first field and press go' },
  { selector: '.vcl-window input:nth-of-type(1)', role: 'text', name: 'Input list', value: mainWindow.start_text },
  { selector: '.vcl-window input:nth-of-type(2)', role: 'text', name: 'Listing', value: '' },
  { selector: '.vcl-window input:nth-of-type(3)', role: 'text', name: 'Spare field', value: '' },
  { selector: '.vcl-window button.vcl-button', role: 'button', name: 'go', action: 'press' },
  { selector: '.vcl-window input:nth-of-type(4)', role: 'text', name: 'Count', value: '' },
];
const ROLES = { dialog: 'window', alertdialog: 'window', textbox: 'text', entry: 'text',
  button: 'button', 'push button': 'button' };

async function audit(page, what, check) {
  // Evaluated from outside the page, so the page's policy, which allows no such script, stays.
  await page.evaluate(axeSource);
  const result = await page.evaluate(async () => {
    const found = await window.axe.run(document, { resultTypes: ['violations'] });
    return { passes: found.passes.length,
      violations: found.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`) };
  });
  check(result.passes > 0, `axe-core audits the page ${what}`, result);
  check(result.violations.length === 0, `axe-core finds no violation ${what}`, result.violations);
}

// The checks in a browser already started, on the page at origin; check(ok, what, detail) counts.
export async function accessibility(browser, origin, browserName, check, askReader = null) {
  const atspi = askReader !== null;
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 640 });
  await page.goto(origin + '/');
  await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 });
  await audit(page, 'in the window', check);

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
    check(JSON.stringify(got) === JSON.stringify(want), `${expected.name} reads as a ${expected.role}`, got);
  }

  if (atspi) {
    // The go button pressed through its action runs go, as a click does.
    const id = await page.$eval('.vcl-window button.vcl-button', (e) => e.id);
    check((await askReader({ op: 'do', id })).done === true, 'the go button has an action');
    await page.waitForFunction(() => document.querySelectorAll('.vcl-window input')[3].value === 'n=16',
      { timeout: 10000 }).catch(() => {});
    check(await page.$eval('.vcl-window input:nth-of-type(4)', (e) => e.value) === 'n=16', 'its action runs go');
  }

  // The error box: an alert dialog named by the program's title and described by its text.
  await page.$eval('.vcl-window input', (e) => e.focus());
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.type('x,1');
  const go = await page.$eval('.vcl-window button.vcl-button', (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await page.mouse.click(go.x, go.y);
  await page.waitForSelector('dialog.vcl-box[open]', { timeout: 10000 });
  if (atspi) {
    const id = await page.$eval('dialog.vcl-box[open]', (e) => e.id);
    const box = await askReader({ op: 'read', id });
    check(box.role === 'alert' || box.role === 'dialog', 'the box is a dialog to a screen reader', box);
    check(box.name === 'numberlist' && box.description === notAnInteger('x'),
      'the box is named by the title and described by its text', box);
  } else if (browserName === 'chromium') {
    const node = await page.accessibility.snapshot({ root: await page.$('dialog.vcl-box[open]'), interestingOnly: false });
    check(node.role === 'alertdialog' && node.name === 'numberlist'
      && node.description === notAnInteger('x'), 'the box is an alert dialog, named and described', node);
  }
  await audit(page, 'with the error box open', check);
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const atspi = args.includes('--atspi');
  const [browserName, dist] = args.filter((arg) => arg !== '--atspi');
  if (!BROWSERS.includes(browserName) || !dist) {
    console.error('usage: node accessibility.mjs chromium|firefox DIST [--atspi]');
    process.exit(2);
  }
  let failures = 0;
  const check = (ok, what, detail = '') => {
    if (!ok) failures += 1;
    console.log(`${ok ? 'ok' : 'FAILED'}: ${what}${ok || detail === '' ? '' : ': ' + JSON.stringify(detail).slice(0, 600)}`);
  };
  const reader = atspi ? startReader() : null;
  const { server, origin } = await serve(dist);
  const browser = await launch(browserName, atspi ? {
    headless: false,
    chromiumArgs: ['--force-renderer-accessibility', '--ozone-platform=x11', '--disable-features=Translate'],
  } : {});
  try {
    await accessibility(browser, origin, browserName, check, reader !== null ? reader.ask : null);
  } finally {
    if (reader !== null) reader.end();
    await browser.close();
    server.close();
  }
  console.log(failures === 0 ? `accessibility in ${browserName}: passed` : `accessibility in ${browserName}: ${failures} failed`);
  process.exit(failures === 0 ? 0 : 1);
}
