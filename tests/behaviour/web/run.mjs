// Runs the behaviour suite in one browser: serves the suite's page from 127.0.0.1, prints what
// the suite prints, and gives the driver the input it asks for as real input from outside the
// page. Ends with the suite's status. Headless, a control's accessible object is Chromium's
// accessibility tree's; with --atspi (inside tests/web/session.sh) the browser shows its window
// on that session's display and a screen reader's view over AT-SPI is read and driven.
//   node run.mjs BROWSER FOLDER [GTEST_FILTER] [--atspi]

import { BROWSERS, chord, launch, paintedColours, serve, startReader } from './browser.mjs';

const args = process.argv.slice(2);
const atspi = args.includes('--atspi');
const [browserName, root, filter] = args.filter((arg) => arg !== '--atspi');
if (!BROWSERS.includes(browserName) || !root) {
  console.error('usage: node run.mjs chromium|firefox FOLDER [GTEST_FILTER] [--atspi]');
  process.exit(2);
}

// The screen reader's side: tests/web/atspi.py, asked one request at a time.
const reader = atspi ? startReader() : null;
const askReader = (request) => reader.ask(request);

// The words the suite uses for roles, from the accessibility tree's and AT-SPI's.
const ROLES = { dialog: 'window', alertdialog: 'window', window: 'window', textbox: 'text',
  entry: 'text', button: 'button', 'push button': 'button' };

let page;
let finished;
const done = new Promise((resolve) => { finished = resolve; });

async function accessible(handle) {
  if (atspi) {
    const read = await askReader({ op: 'read', id: 'vcl-' + handle });
    if (read.error) return '';
    // AT-SPI names a button's action "press": the suite's word for it is "Press".
    const action = read.action.charAt(0).toUpperCase() + read.action.slice(1);
    return [ROLES[read.role] || read.role, read.name, read.description, read.value, action].join('\x1f');
  }
  const element = await page.$('[data-handle="' + handle + '"]');
  if (element === null) return '';
  let node = null;
  if (browserName === 'chromium') {
    node = await page.accessibility.snapshot({ root: element, interestingOnly: false });
  } else {
    // WebDriver BiDi has no accessibility tree to read: the browser's own computed role and name
    // of the element, and its description and value as the page gives them.
    node = await element.evaluate((e) => {
      const described = (e.getAttribute('aria-describedby') || '').split(' ')
        .map((id) => document.getElementById(id)).filter((d) => d !== null)
        .map((d) => d.textContent).join(' ');
      return { role: e.computedRole || e.getAttribute('role') || '', name: e.computedName || '',
        description: described, value: e.tagName === 'INPUT' ? e.value : '' };
    });
  }
  await element.dispose();
  if (node === null) return '';
  return [ROLES[node.role] || node.role, node.name || '', node.description || '',
    node.value === undefined ? '' : String(node.value), ''].join('\x1f');
}

async function drive(request) {
  if (request.startsWith('type ')) {
    await page.keyboard.type(request.slice(5));
    return 'done';
  }
  const [op, ...args] = request.split(' ');
  switch (op) {
    case 'click':
      await page.mouse.click(Number(args[0]), Number(args[1]));
      return 'done';
    case 'key':
      await chord(page, args[0], args.slice(1));
      return 'done';
    case 'copy':
      // Another program's text put on the clipboard as a user does there: select all, copy.
      await page.mouse.click(Number(args[0]), Number(args[1]));
      await chord(page, 'KeyA', ['Control']);
      await chord(page, 'KeyC', ['Control']);
      return 'done';
    case 'paste':
      // ... and the clipboard's text pasted there.
      await page.mouse.click(Number(args[0]), Number(args[1]));
      await chord(page, 'KeyA', ['Control']);
      await chord(page, 'KeyV', ['Control']);
      return 'done';
    case 'accessible':
      return accessible(args[0]);
    case 'painted': {
      const { background, ink } = await paintedColours(page, '[data-handle="' + args[0] + '"]');
      return background + '\x1f' + ink;
    }
    case 'action':
      // Neither browser protocol runs an accessible object's action: AT-SPI does.
      if (!atspi) return 'none';
      return (await askReader({ op: 'do', id: 'vcl-' + args[0] })).done ? 'done' : 'none';
    default:
      throw new Error('unknown request ' + request);
  }
}

const { server, origin } = await serve(root, (path, body) => {
  if (path === '/out') {
    process.stdout.write(body);
    return '';
  }
  if (path === '/drive') return drive(body);
  if (path === '/exit') {
    finished(body);
    return '';
  }
  return null;
});

const browser = await launch(browserName, atspi ? {
  headless: false,
  ownDesktop: true,
  chromiumArgs: ['--force-renderer-accessibility', '--ozone-platform=x11', '--disable-features=Translate'],
} : {});
// A suite that hangs ends here rather than at ctest's timeout, with its browser closed.
const deadline = setTimeout(() => finished('still running after 200 s'), 200000);
let status = 1;
try {
  page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  page.on('pageerror', (error) => {
    console.error('page error:', error.message || error);
    finished('page error');
  });
  const query = filter ? '?filter=' + encodeURIComponent(filter) : '';
  await page.goto(origin + '/behaviour.html' + query);
  const result = await done;
  console.log(`behaviour suite in ${browserName}: main returned ${result}`);
  status = result === '0' ? 0 : 1;
} finally {
  clearTimeout(deadline);
  if (reader !== null) reader.end();
  await browser.close();
  server.close();
}
process.exit(status);
