// Where the page's start goes, against the floor of bench.mjs, in headless Chromium: each load in a
// fresh browser context, the two pages alternately, each with bench.mjs's probe, which takes the
// window as painted. First untraced loads give the moments of the start (from the navigation's
// start: the files received, the script run, the WebAssembly compiled, the window made, painted);
// then traced loads (DevTools tracing, which slows every page) give the renderer's main thread
// until the window is painted by kind of work, the painted frame's style and layout with what
// they covered, and the selectors matched. No target: bench.mjs holds the figures.
//   node profile.mjs DIST [LOADS=15] [TRACED=7]

import { launch, serve } from './browser.mjs';
import { FLOOR_HTML, FLOOR_JS, ISOLATED, probe } from './pages.mjs';

const [dist, loadsArg = '15', tracedArg = '7'] = process.argv.slice(2);
const LOADS = Number(loadsArg);
const TRACED = Number(tracedArg);

// Put in before the probe, on both pages: marks of the program's start (the floor has none of it)
// and a trace mark where the probe takes the window as painted.
function marks() {
  window.marks = {};
  const at = (name) => { if (window.marks[name] === undefined) window.marks[name] = performance.now(); };
  // The program's script, minified, begins by asking which script it is.
  const current = Object.getOwnPropertyDescriptor(Document.prototype, 'currentScript');
  Object.defineProperty(Document.prototype, 'currentScript', { configurable: true, get() {
    const script = current.get.call(this);
    if (script !== null && /numberlist\.js$/.test(script.src)) at('script');
    return script;
  } });
  const streaming = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = function (...args) {
    at('compile');
    return streaming.apply(this, args).then((result) => { at('instantiated'); return result; });
  };
  // A mutation's record is handed over once the task that made it is done.
  const seen = new MutationObserver(() => {
    const frame = document.querySelector('.vcl-window');
    if (frame !== null && !frame.hidden) {
      at('shown');
      seen.disconnect();
    }
  });
  seen.observe(document, { childList: true, subtree: true, attributes: true, attributeFilter: ['hidden'] });
  let painted;
  Object.defineProperty(window, 'painted', { configurable: true, get: () => painted,
    set: (value) => { painted = value; performance.mark('painted'); } });
}

const MOMENTS = [
  ['page received', 'html'],
  ['style sheet received', 'numberlist.css'],
  ['script received', 'script file'],
  ['WebAssembly received', 'numberlist.wasm'],
  ['script runs (its first statement)', 'script'],
  ['DOMContentLoaded', 'dcl'],
  ['WebAssembly compiling (instantiateStreaming)', 'compile'],
  ['WebAssembly instantiated', 'instantiated'],
  ['window made and shown (that task done)', 'shown'],
  ['window painted', 'painted'],
];

// The renderer's main thread by kind of work: each event's own time (less its children's) goes to
// the nearest kind among it and its parents; what has none is the browser's own (loading, tasks).
const KINDS = {
  EvaluateScript: 'script', FunctionCall: 'script', RunMicrotasks: 'script', FireAnimationFrame: 'script',
  'v8.compile': 'script', 'v8.wasm.compileConsume': 'script', MajorGC: 'script', MinorGC: 'script',
  UpdateLayoutTree: 'style', Layout: 'layout',
  PrePaint: 'paint', Paint: 'paint', Layerize: 'paint', Commit: 'paint', UpdateLayer: 'paint',
  ParseHTML: 'parse', ParseAuthorStyleSheet: 'parse',
};
const CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink.user_timing', 'loading',
  'v8.execute', 'v8', 'cc', 'disabled-by-default-blink.debug'];

function mainThread(events) {
  const mark = events.find((e) => e.name === 'painted' && e.cat.includes('blink.user_timing'));
  const pid = mark.pid;
  const tid = events.find((e) => e.pid === pid && e.name === 'thread_name' && e.args.name === 'CrRendererMain').tid;
  const start = Math.max(...events.filter((e) => e.pid === pid && e.name === 'navigationStart' && e.ts <= mark.ts).map((e) => e.ts));
  const slices = events.filter((e) => e.pid === pid && e.tid === tid && e.ph === 'X' && e.ts >= start && e.ts <= mark.ts)
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const kinds = { script: 0, style: 0, layout: 0, paint: 0, parse: 0, browser: 0 };
  const open = [];
  for (const e of slices) {
    while (open.length > 0 && open[open.length - 1].end <= e.ts) open.pop();
    const parent = open[open.length - 1];
    const slice = { end: e.ts + e.dur, kind: KINDS[e.name] ?? (parent !== undefined ? parent.kind : 'browser') };
    if (parent !== undefined) kinds[parent.kind] -= e.dur;
    kinds[slice.kind] += e.dur;
    open.push(slice);
  }
  for (const kind of Object.keys(kinds)) kinds[kind] /= 1000;
  kinds.busy = Object.values(kinds).reduce((sum, v) => sum + v, 0);
  // The window's own style and layout: the largest recalculation and the largest layout (in the
  // painted frame, or forced before it, as the floor's may be when its script has run).
  const largest = (name) => slices.filter((e) => e.name === name).reduce((a, e) => (a === null || e.dur > a.dur ? e : a), null);
  const style = largest('UpdateLayoutTree');
  const layout = largest('Layout');
  kinds['largest style'] = style.dur / 1000;
  kinds['its elements'] = style.args?.elementCount ?? 0;
  kinds['largest layout'] = layout.dur / 1000;
  kinds['its objects'] = layout.args?.beginData?.dirtyObjects ?? 0;
  let micro = 0, attempts = 0, matches = 0;
  for (const e of events) {
    if (e.pid !== pid || e.name !== 'SelectorStats' || !e.args.selector_stats || e.ts < start || e.ts > mark.ts) continue;
    for (const s of e.args.selector_stats.selector_timings) {
      micro += s['elapsed (us)'];
      attempts += s.match_attempts;
      matches += s.match_count;
    }
  }
  Object.assign(kinds, { 'selectors us': micro, 'selector attempts': attempts, 'selector matches': matches });
  return kinds;
}

const median = (values) => {
  const sorted = values.filter((v) => v !== undefined).sort((x, y) => x - y);
  return sorted.length === 0 ? undefined : sorted[Math.floor(sorted.length / 2)];
};
const cell = (v, digits = 2) => (v === undefined ? '' : v.toFixed(digits)).padStart(9);

const { server, origin } = await serve(dist, () => null, { '/floor.html': FLOOR_HTML, '/floor.js': FLOOR_JS }, ISOLATED);
const browser = await launch('chromium');
const PAGES = [['program', '/'], ['floor', '/floor.html']];
try {
  const moments = { program: [], floor: [] };
  const traced = { program: [], floor: [] };
  for (let i = 0; i < LOADS + TRACED; ++i) {
    for (const [name, path] of PAGES) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.evaluateOnNewDocument(marks);
      await page.evaluateOnNewDocument(probe);
      const tracing = i >= LOADS;
      if (tracing) await page.tracing.start({ categories: CATEGORIES });
      await page.goto(origin + path);
      await page.waitForFunction(() => window.painted !== undefined, { timeout: 20000 });
      if (tracing) {
        const events = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8')).traceEvents;
        traced[name].push(mainThread(events));
      } else {
        moments[name].push(await page.evaluate(() => {
          const navigation = performance.getEntriesByType('navigation')[0];
          const files = Object.fromEntries(performance.getEntriesByType('resource')
            .map((e) => [new URL(e.name).pathname.slice(1), e.responseEnd]));
          return { ...window.marks, html: navigation.responseEnd, dcl: navigation.domContentLoadedEventStart,
            ...files, 'script file': files['numberlist.js'] ?? files['floor.js'], painted: window.painted };
        }));
      }
      await context.close();
    }
  }
  console.log(`\nThe start, untraced, ms from the navigation's start (median of ${LOADS} loads each)\n`);
  console.log('| moment                                         |   program |     floor |');
  console.log('|------------------------------------------------|-----------|-----------|');
  for (const [label, key] of MOMENTS) {
    console.log(`| ${label.padEnd(46)} | ${cell(median(moments.program.map((m) => m[key])))} | ${cell(median(moments.floor.map((m) => m[key])))} |`);
  }
  console.log(`\nThe main thread until the window is painted, traced, ms (median of ${TRACED} loads each)\n`);
  console.log('| work                                           |   program |     floor |');
  console.log('|------------------------------------------------|-----------|-----------|');
  const rows = ['busy', 'script', 'style', 'layout', 'paint', 'parse', 'browser',
    'largest style', 'its elements', 'largest layout', 'its objects', 'selectors us', 'selector attempts', 'selector matches'];
  for (const key of rows) {
    const digits = /elements|objects|attempts|matches|us$/.test(key) ? 0 : 2;
    console.log(`| ${key.padEnd(46)} | ${cell(median(traced.program.map((t) => t[key])), digits)} | ${cell(median(traced.floor.map((t) => t[key])), digits)} |`);
  }
} finally {
  await browser.close();
  server.close();
}
