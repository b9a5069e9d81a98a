// Reads a browser screenshot (8-bit RGB or RGBA PNG, not interlaced) and judges whether it shows a drawn
// frame: a blank, a single-colour canvas or a near-empty error page fails.
'use strict';
const zlib = require('zlib');

function decodePng(buf) {
  if (buf.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let pos = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), kind = buf.toString('latin1', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      type = body[9];
      if (body[8] !== 8 || (type !== 2 && type !== 6) || body[12] !== 0) throw new Error('PNG kind not read here');
    } else if (kind === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, stride = width * bpp;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const px = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= bpp ? px[y * stride + x - bpp] : 0;
      const b = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? px[(y - 1) * stride + x - bpp] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      px[y * stride + x] = v & 0xff;
    }
  }
  return { width, height, bpp, px };
}

// '' for a drawn frame, else what is wrong with it.
function pictureFaults(img, minColours) {
  const counts = new Map();
  const total = img.width * img.height;
  for (let i = 0; i < total; ++i) {
    const o = i * img.bpp;
    // Colours to 5 bits a channel: anti-aliasing alone does not make a picture.
    const key = ((img.px[o] >> 3) << 10) | ((img.px[o + 1] >> 3) << 5) | (img.px[o + 2] >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  let top = 0;
  for (const n of counts.values()) top = Math.max(top, n);
  const distinct = [...counts.values()].filter((n) => n >= total / 20000).length;
  if (top > 0.97 * total) return `one colour covers ${(100 * top / total).toFixed(1)} % of the picture (blank)`;
  if (distinct < minColours) return `only ${distinct} colours in the picture (at least ${minColours} expected)`;
  return '';
}

module.exports = { decodePng, pictureFaults };
