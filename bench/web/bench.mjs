// The program in headless Chromium against a bare page with the same five inputs and button,
// measured in the same run, alternately, over several rounds: the window painted from the start
// of the navigation (a fresh browser context for each load), and go on the start text and on
// 1 MiB (100 items after spaces), from the click to the count field's final text, each sample the
// mean of several clicks; then the size
// of the program's script and WebAssembly, and of everything the page loads, gzipped. Each round
// gives a ratio of its medians; the table gives the median of the rounds' ratios and their
// spread, [lowest-highest], which on a busy machine says how far a figure can be trusted.
// With ANOTHER, the folder of another build, its page's start-up is timed too, in the same rounds,
// between the two pages: a change's before and after against the same floor.
//   node bench.mjs DIST [ROUNDS] [RUNS] [ANOTHER]

import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chord, launch, serve } from './browser.mjs';
import { FLOOR_HTML, FLOOR_JS, ISOLATED, START, probe } from './pages.mjs';

const [dist, roundsArg = '5', runsArg = '7', anotherDist] = process.argv.slice(2);
const ROUNDS = Number(roundsArg);
const RUNS = Number(runsArg);
// A go sample is the mean of this many clicks: the page's clock steps by 5 us, under 1 % of the
// bare page's sample of the start text (about 55 us a click, 1.1 ms the sample).
const CLICKS = 20;

// The other program a text is pasted from into A.
const OTHER = {
  '/other.html': '<!doctype html><html lang="en"><head><meta charset="utf-8"><title>other</title>'
    + '<script src="other.js" defer></script></head><body><textarea id="t">text</textarea></body></html>',
  '/other.js': "document.getElementById('t').addEventListener('copy', (e) => {"
    + " e.clipboardData.setData('text/plain', window.offered); e.preventDefault(); });",
};

const median = (values) => {
  const sorted = [...values].sort((x, y) => x - y);
  return sorted[Math.floor(sorted.length / 2)];
};

// One figure over the rounds: each round's medians and their ratio; each column gives the median
// of the rounds and their spread, [lowest-highest].
function row(figure, rounds, target) {
  const ratios = rounds.map((r) => median(r.program) / median(r.floor));
  const ratio = median(ratios);
  const unit = (v) => (v >= 1 ? [1, 'ms', 2] : [1000, 'us', 1]);
  const spread = (values, [scale, , digits] = [1, '', 2]) =>
    `${(Math.min(...values) * scale).toFixed(digits)}-${(Math.max(...values) * scale).toFixed(digits)}`;
  const column = (values) => {
    const m = median(values);
    const [scale, name, digits] = unit(m);
    return `${(m * scale).toFixed(digits)} ${name} [${spread(values, unit(m))}]`;
  };
  const measured = column(rounds.map((r) => median(r.program)));
  const floor = column(rounds.map((r) => median(r.floor)));
  console.log(`| ${figure.padEnd(36)} | ${measured.padStart(26)} | ${floor.padStart(26)} | `
    + `${ratio.toFixed(2).padStart(5)} | ${spread(ratios).padStart(9)} | <= ${target.toFixed(2)} | ${ratio <= target ? 'met' : 'MISSED'} |`);
  return ratio <= target;
}
const HEAD = '| figure                               | measured [rounds]          | floor [rounds]             | ratio |    rounds |  target |        |\n'
  + '|--------------------------------------|----------------------------|----------------------------|-------|-----------|---------|--------|';

const { server, origin } = await serve(dist, () => null,
  { '/floor.html': FLOOR_HTML, '/floor.js': FLOOR_JS, ...OTHER }, ISOLATED);
const otherBuild = anotherDist === undefined ? null : await serve(anotherDist, () => null, {}, ISOLATED);
const browser = await launch('chromium');
let met = true;
try {
  // Start-up, alternately, each load in a fresh context: nothing cached, no service worker. The
  // first load of the program notes what the page loads.
  const loaded = new Set();
  const paintedRounds = [];
  for (let round = 0; round < ROUNDS; ++round) {
    const painted = { program: [], floor: [], other: [] };
    const loads = [['program', origin + '/'], ['floor', origin + '/floor.html']];
    if (otherBuild !== null) loads.push(['other', otherBuild.origin + '/']);
    for (let i = 0; i < RUNS; ++i) {
      for (const [name, url] of loads) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        if (name === 'program' && loaded.size === 0) {
          page.on('request', (request) => { if (request.url().startsWith(origin)) loaded.add(new URL(request.url()).pathname); });
        }
        await page.evaluateOnNewDocument(probe);
        await page.goto(url);
        await page.waitForFunction(() => window.painted !== undefined, { timeout: 20000 });
        painted[name].push(await page.evaluate(() => window.painted));
        await context.close();
      }
    }
    paintedRounds.push(painted);
  }
  console.log(`\nThe page painted, against a bare page with the same inputs and button (headless Chromium), `
    + `${ROUNDS} rounds of ${RUNS} loads each\n`);
  console.log(HEAD);
  met = row('window painted', paintedRounds, 1.5) && met;
  if (otherBuild !== null) row('window painted, the other build', paintedRounds.map((r) => ({ program: r.other, floor: r.floor })), 1.5);

  // go, alternately on the two pages, each clicked with the mouse.
  const pages = {};
  for (const [name, path] of [['program', '/'], ['floor', '/floor.html']]) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(probe);
    await page.goto(origin + path);
    await page.waitForFunction(() => window.painted !== undefined, { timeout: 20000 });
    pages[name] = page;
  }
  const other = await browser.newPage();
  await other.goto(origin + '/other.html');
  const button = async (page) => page.$$eval('button', (all) => {
    const go = all.find((b) => b.textContent === 'go');
    const r = go.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  const setA = async (name, text) => {
    const page = pages[name];
    if (name === 'floor') {
      await page.$eval('input', (a, t) => { a.value = t; }, text);
      return;
    }
    // The program holds its own text: it is pasted, as a user gives it a long one.
    await other.bringToFront();
    await other.evaluate((t) => { window.offered = t; }, text);
    await other.click('#t');
    await chord(other, 'KeyA', ['Control']);
    await chord(other, 'KeyC', ['Control']);
    await page.bringToFront();
    await page.click('input');
    await chord(page, 'KeyA', ['Control']);
    await chord(page, 'KeyV', ['Control']);
  };
  const inputs = [['go, start text', START, 1.5], ['go, 1 MiB, 100 items after spaces', padded(1 << 20), 1.1]];
  console.log(`\nThe go command, clicked, against the same work on the bare page, ${ROUNDS} rounds of ${RUNS} `
    + `samples of ${CLICKS} clicks each (the time per click)\n`);
  console.log(HEAD);
  for (const [figure, text, target] of inputs) {
    const rounds = [];
    for (const name of ['program', 'floor']) await setA(name, text);
    const at = {};
    for (const name of ['program', 'floor']) at[name] = await button(pages[name]);
    for (let round = 0; round < ROUNDS; ++round) {
      const times = { program: [], floor: [] };
      for (let i = 0; i < RUNS; ++i) {
        for (const name of ['program', 'floor']) {
          const page = pages[name];
          await page.bringToFront();
          const before = await page.evaluate(() => window.goTimes.length);
          for (let click = 1; click <= CLICKS; ++click) {
            await page.mouse.click(at[name].x, at[name].y);
            await page.waitForFunction((n) => window.goTimes.length >= n, { timeout: 20000 }, before + click);
          }
          const sample = await page.evaluate((n) => window.goTimes.slice(n), before);
          times[name].push(sample.reduce((sum, t) => sum + t, 0) / CLICKS);
        }
      }
      rounds.push(times);
    }
    // Both show the same texts, so neither did less.
    const shown = {};
    for (const name of ['program', 'floor']) {
      shown[name] = await pages[name].$$eval('input', (all) => all.map((i) => i.value).filter((v, i) => i !== 0).join('|'));
    }
    if (shown.program !== shown.floor) {
      console.log(`the pages show different texts after ${figure}: ${shown.program.slice(0, 80)} / ${shown.floor.slice(0, 80)}`);
      met = false;
    }
    met = row(figure, rounds, target) && met;
  }

  const gz = (file) => gzipSync(readFileSync(join(dist, file)), { level: 9 }).length;
  const sizes = ['numberlist.wasm', 'numberlist.js'].map(gz);
  const total = sizes[0] + sizes[1];
  console.log(`\nwasm + js gzipped: ${(total / 1024).toFixed(1)} KiB (${sizes[0]} + ${sizes[1]} bytes), `
    + `target <= 40 KiB ${total <= 40 * 1024 ? 'met' : 'MISSED'}`);
  met = met && total <= 40 * 1024;
  // What the page loads: the page, its style, scripts and WebAssembly, and its service worker's
  // script, which it asks for once it is idle (whether or not that came within the bench's
  // loads); its icons and manifest are listed apart.
  const files = [...new Set([...loaded].map((path) => (path === '/' ? 'index.html' : path.slice(1))).concat(['sw.js']))];
  const apart = (file) => /\.(png|ico|webmanifest)$/.test(file);
  const page = files.filter((f) => !apart(f)).reduce((sum, f) => sum + gz(f), 0);
  console.log(`everything the page loads gzipped: ${(page / 1024).toFixed(1)} KiB in ${files.filter((f) => !apart(f)).length} requests `
    + `(${files.filter((f) => !apart(f)).join(', ')}), target <= 45 KiB ${page <= 45 * 1024 ? 'met' : 'MISSED'}; `
    + `besides: ${files.filter(apart).join(', ') || 'nothing'}`);
  met = met && page <= 45 * 1024;
} finally {
  await browser.close();
  server.close();
  if (otherBuild !== null) otherBuild.server.close();
}
process.exit(met ? 0 : 1);

// 100 items padded with spaces in front to about that many bytes, as the other benchmarks have.
function padded(bytes) {
  const width = Math.floor(bytes / 100);
  const items = [];
  for (let i = 1; i <= 100; ++i) {
    const number = String(i * 7919);
    items.push(' '.repeat(width - number.length - 1) + number);
  }
  return items.join(',');
}
