// The main window's places and texts, written down once for every language in
// tests/main_window.txt (copied beside this file): the value of each KEY=VALUE line by its key.

import { readFileSync } from 'node:fs';

const text = readFileSync(new URL('./main_window.txt', import.meta.url), 'utf8');
export const mainWindow = Object.fromEntries(text.split('\n')
  .filter((line) => line.includes('=') && !line.startsWith('#'))
  .map((line) => [line.slice(0, line.indexOf('=')), line.slice(line.indexOf('=') + 1)]));

// The conversion error's message for an item, as the error box shows it, with its full stop.
export const notAnInteger = (item) => mainWindow.not_an_integer.replace('%s', () => item) + '.';
