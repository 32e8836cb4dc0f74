// The icons the page's web app manifest lists, read from its folder: each the size it says, and
// the maskable one, which a platform cuts to a shape of its own, opaque to its edges with nothing
// but its background outside the centred circle of radius 40 % of its size that every such shape
// keeps, and the drawing, sharp, inside it.
//   node icons.mjs DIST

import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { decodePng } from './browser.mjs';

const [dist] = process.argv.slice(2);
if (!dist) {
  console.error('usage: node icons.mjs DIST');
  process.exit(2);
}
const manifest = JSON.parse(readFileSync(join(dist, 'numberlist.webmanifest'), 'utf8'));
const image = (icon) => decodePng(readFileSync(join(dist, icon.src)));
// The colours of ui/numberlist.xpm.
const DRAWING = [0x0b2e6b, 0x1f63c6, 0xffffff, 0x101010, 0x1e8c3a, 0x9ab0d0];
const hex = (colour) => '#' + colour.toString(16).padStart(6, '0');

test('each icon is the size the manifest says', () => {
  for (const icon of manifest.icons) {
    const { width, height } = image(icon);
    assert.equal(`${width}x${height}`, icon.sizes, icon.src);
  }
});

test('the maskable icon keeps its drawing within the safe zone, on its background to the edges', () => {
  const maskable = manifest.icons.filter((icon) => icon.purpose === 'maskable');
  assert.deepEqual(maskable.map((icon) => icon.sizes), ['512x512'], 'one maskable icon, 512 pixels');
  assert.ok(!manifest.icons.some((icon) => icon.purpose !== 'maskable' && icon.src === maskable[0].src),
    'an icon of its own, not the plain one');
  const { width, height, rgb, alpha } = image(maskable[0]);
  const background = parseInt(manifest.background_color.slice(1), 16);
  const centre = width / 2, radius = 0.4 * width;
  // A pixel lies wholly in the circle when its farthest corner does.
  const inside = (x, y) => Math.hypot(Math.max(Math.abs(x - centre), Math.abs(x + 1 - centre)),
    Math.max(Math.abs(y - centre), Math.abs(y + 1 - centre))) <= radius;
  const translucent = [], outside = [], colours = new Set();
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      if (alpha(x, y) !== 255) translucent.push(`${x},${y}`);
      if (inside(x, y)) colours.add(rgb(x, y));
      else if (rgb(x, y) !== background) outside.push(`${x},${y} ${hex(rgb(x, y))}`);
    }
  }
  assert.deepEqual({ translucent: translucent.length, first: translucent[0] }, { translucent: 0, first: undefined },
    'opaque to its edges');
  assert.deepEqual({ outside: outside.length, first: outside[0] }, { outside: 0, first: undefined },
    `only ${manifest.background_color} outside the circle of radius ${radius} about the centre`);
  assert.deepEqual([...colours].sort().map(hex), [background, ...DRAWING].sort().map(hex),
    'inside it, the drawing\'s own colours on the background, none blurred');
});
