// What the web tests share: a static server on 127.0.0.1 for a folder, and Debian's Chromium or
// Firefox ESR driven by puppeteer-core (the DevTools protocol in Chromium, WebDriver BiDi in
// Firefox), with its HOME and profile in a temporary folder that goes when it closes.

import { spawn } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, renameSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { startServer } from './serve.mjs';

// Serves ROOT's files as ./run.sh --web does (serve.mjs, copied beside this file), and the extra
// ones given by path and text; routes answers POSTs: (path, body) -> text or Promise, null for
// none. requests lists the paths asked for.
export async function serve(root, routes = () => null, extra = {}, headers = {}) {
  const requests = [];
  const { server, origin } = await startServer(root, { extra, headers, routes,
    noted: (path) => requests.push(path) });
  return { server, requests, origin };
}

// The screen reader's side: atspi.py beside this file, asked one request at a time. ask(request)
// gives a promise of its answer; end() lets it go.
export function startReader() {
  const answers = [];
  // Debian's pyatspi is for Debian's own Python, whatever python3 comes first on the PATH.
  const reader = spawn('/usr/bin/python3', [join(dirname(fileURLToPath(import.meta.url)), 'atspi.py')],
    { stdio: ['pipe', 'pipe', 'inherit'] });
  createInterface({ input: reader.stdout }).on('line', (line) => answers.shift()(JSON.parse(line)));
  return {
    ask: (request) => new Promise((resolve) => {
      answers.push(resolve);
      reader.stdin.write(JSON.stringify(request) + '\n');
    }),
    end: () => reader.stdin.end(),
  };
}

export const BROWSERS = ['chromium', 'firefox'];

// A Firefox profile's first start takes four seconds of CPU, half of the whole start: each test's
// Firefox starts from a copy of one that a single start has made for the run (makeFirefoxProfile,
// the firefox_profile fixture), or from none where there is none.
const FIREFOX_PROFILE = join(dirname(fileURLToPath(import.meta.url)), 'firefox-profile');

// What a browser is given of the caller's desktop: nothing. No display, and a session bus address
// that names a socket which cannot exist, so that neither the browser nor a library of its starts a
// bus of its own; on the caller's bus it would start the desktop's services, and a screen reader
// there would meet the test's pages.
const NO_DESKTOP = { DISPLAY: undefined, WAYLAND_DISPLAY: undefined, AT_SPI_BUS_ADDRESS: undefined,
  DBUS_SESSION_BUS_ADDRESS: 'unix:path=/dev/null/no-session-bus' };

// Starts the browser headless; extra Chromium switches or Firefox preferences may be given. With
// keepProfile, its profile is copied there as it closes. With home, a folder of the caller's, it
// starts again with the home and profile it had there last, which the caller removes. With
// ownDesktop, the test runs in a desktop of its own (session.sh: a display and a session bus with
// its accessibility bus), which the browser is given; otherwise it is given none.
export async function launch(browser, { chromiumArgs = [], env = {}, headless = true, firefoxPrefs = {},
  keepProfile = null, home: kept = null, ownDesktop = false } = {}) {
  const home = kept ?? mkdtempSync(join(tmpdir(), 'numberlist-' + browser + '-'));
  const profile = join(home, 'profile');
  if (browser === 'firefox' && !existsSync(profile) && existsSync(FIREFOX_PROFILE)) {
    cpSync(FIREFOX_PROFILE, profile, { recursive: true });
  }
  const environment = { ...process.env, ...(ownDesktop ? {} : NO_DESKTOP), HOME: home,
    XDG_CONFIG_HOME: join(home, '.config'), XDG_CACHE_HOME: join(home, '.cache'), ...env };
  for (const [name, value] of Object.entries(environment)) if (value === undefined) delete environment[name];
  let instance;
  if (browser === 'chromium') {
    instance = await puppeteer.launch({
      executablePath: '/usr/bin/chromium',
      headless,
      userDataDir: profile,
      env: environment,
      // Root cannot use Chromium's sandbox; the tests alone start it so.
      args: ['--no-sandbox', '--no-first-run', '--no-default-browser-check', '--disable-gpu',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--window-size=1280,800', ...chromiumArgs],
    });
  } else if (browser === 'firefox') {
    instance = await puppeteer.launch({
      browser: 'firefox',
      protocol: 'webDriverBiDi',
      executablePath: '/usr/lib/firefox-esr/firefox-esr',
      headless,
      userDataDir: profile,
      env: environment,
      args: ['--width=1280', '--height=800'],
      extraPrefsFirefox: {
        'app.update.enabled': false,
        'browser.shell.checkDefaultBrowser': false,
        'datareporting.policy.dataSubmissionEnabled': false,
        'toolkit.telemetry.enabled': false,
        'network.captive-portal-service.enabled': false,
        'browser.safebrowsing.update.enabled': false,
        ...firefoxPrefs,
      },
    });
  } else {
    throw new Error('no such browser: ' + browser);
  }
  const close = instance.close.bind(instance);
  // The browser leads a process group of its own.
  const group = instance.process()?.pid;
  instance.close = async () => {
    try {
      await close();
      if (keepProfile !== null) {
        await groupGone(group);
        // Its lock outlives it; a copy needs none.
        cpSync(profile, keepProfile, { recursive: true, verbatimSymlinks: true,
          filter: (path) => !['lock', '.parentlock'].includes(basename(path)) });
      }
    } finally {
      // The browser may still be writing its profile as it goes: the removal tries again.
      if (kept === null) rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    }
  };
  return instance;
}

// Firefox's other processes may still write its profile once its close has returned: they are
// done once none of its process group is left. Ten seconds at most.
async function groupGone(group) {
  const left = () => readdirSync('/proc').some((entry) => {
    if (!/^[0-9]+$/.test(entry)) return false;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'latin1');
      return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[2]) === group;
    } catch {
      return false;
    }
  });
  for (let i = 0; i < 100 && left(); ++i) await new Promise((resolve) => setTimeout(resolve, 100));
}

// Makes the profile the run's Firefox starts from: one start on an empty page, nothing else.
export async function makeFirefoxProfile() {
  rmSync(FIREFOX_PROFILE, { recursive: true, force: true });
  const made = `${FIREFOX_PROFILE}.${process.pid}`;
  const browser = await launch('firefox', { keepProfile: made });
  await (await browser.newPage()).goto('about:blank');
  await browser.close();
  renameSync(made, FIREFOX_PROFILE);
}

// A chord: the modifiers held, the key (a DOM code such as "KeyA" or "Tab") pressed, released.
// WebDriver BiDi knows the space bar by its key alone.
export async function chord(page, code, modifiers = []) {
  for (const modifier of modifiers) await page.keyboard.down(modifier);
  await page.keyboard.press(code === 'Space' ? ' ' : code);
  for (const modifier of [...modifiers].reverse()) await page.keyboard.up(modifier);
}

// The pixels of a PNG as the browsers' screenshots write it (8 bits a channel, RGB or RGBA, not
// interlaced): { width, height, rgb(x, y) -> 0xRRGGBB, alpha(x, y) -> 0 to 255 }.
export function decodePng(png) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const kind = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error('an unexpected PNG');
      channels = body[9] === 6 ? 4 : 3;
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? pixels[y * stride + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const corner = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      let value = line[i];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      pixels[y * stride + i] = value & 0xFF;
    }
  }
  return {
    width, height,
    rgb: (x, y) => {
      const i = y * stride + x * channels;
      return (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
    },
    alpha: (x, y) => (channels === 4 ? pixels[y * stride + x * channels + 3] : 255),
  };
}

// The colours an element is painted with, read from the browser's own pixels at four times the
// resolution, inside a frame of four pixels: the colour most pixels have is the background, and
// the ink of the text the commonest of those far from it (an antialiased edge is a mix of the
// two). An empty field has no ink to read, so it shows a text for the moment.
export async function paintedColours(page, selector) {
  const probe = await page.$eval(selector, (e) => {
    const empty = e.tagName === 'INPUT' && e.value === '';
    if (empty) e.value = 'Wg';
    const r = e.getBoundingClientRect();
    return { empty, x: r.left, y: r.top, width: r.width, height: r.height };
  });
  const viewport = page.viewport();
  await page.setViewport({ ...viewport, deviceScaleFactor: 4 });
  const png = await page.screenshot({ clip: { x: probe.x, y: probe.y, width: probe.width, height: probe.height } });
  await page.setViewport(viewport);
  if (probe.empty) await page.$eval(selector, (e) => { e.value = ''; });
  const image = decodePng(Buffer.from(png));
  const counts = new Map();
  for (let y = 16; y < image.height - 16; ++y) {
    for (let x = 16; x < image.width - 16; ++x) {
      const colour = image.rgb(x, y);
      counts.set(colour, (counts.get(colour) || 0) + 1);
    }
  }
  let background = 0, most = 0;
  for (const [colour, count] of counts) if (count > most) [background, most] = [colour, count];
  const distance = (c) => [0, 8, 16].reduce((sum, s) => sum + Math.abs(((c >> s) & 0xFF) - ((background >> s) & 0xFF)), 0);
  const farthest = Math.max(...[...counts.keys()].map(distance));
  let ink = background, inked = 0;
  for (const [colour, count] of counts) {
    if (distance(colour) * 4 >= farthest && count > inked) [ink, inked] = [colour, count];
  }
  return { background, ink };
}
