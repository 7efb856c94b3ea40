// Build-time helper of the web site: the chart square that icon_screen
// wrote, scaled (nearest pixel, so the lines stay crisp) into the PNG icons
// of the web app manifest.
//
//   node make_icons.mjs PIXELS OUTPUT_DIR
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const SIDE = 290;
const SIZES = [192, 512];

const [pixelsPath, outputDir] = process.argv.slice(2);
if (!pixelsPath || !outputDir) {
  console.error("usage: node make_icons.mjs PIXELS OUTPUT_DIR");
  process.exit(2);
}
const input = fs.readFileSync(pixelsPath);
if (input.length !== SIDE * SIDE + 48) {
  console.error(`make_icons: ${pixelsPath} is not a ${SIDE} x ${SIDE} chart`);
  process.exit(1);
}
const palette = input.subarray(SIDE * SIDE);

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, "latin1");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}

for (const size of SIZES) {
  const rows = Buffer.alloc(size * (size + 1));
  for (let y = 0; y < size; ++y) {
    const sourceRow = Math.floor((y + 0.5) * SIDE / size);
    for (let x = 0; x < size; ++x) {
      rows[y * (size + 1) + 1 + x] = input[sourceRow * SIDE + Math.floor((x + 0.5) * SIDE / size)];
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per index
  header[9] = 3;  // indexed colour
  const png = Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("PLTE", Buffer.from(palette)),
    chunk("IDAT", zlib.deflateSync(rows, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
  fs.writeFileSync(path.join(outputDir, `icon-${size}.png`), png);
}
