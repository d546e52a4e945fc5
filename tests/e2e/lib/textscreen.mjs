// Reading a text-mode screen back from a screenshot: the font and palette as
// the emulator draws them (taken from the calibration screen), and the decoding
// of every cell into character, foreground and background.

// CP437 as Unicode, for dumps that a person reads.
const CP437 =
  " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼" +
  " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~⌂" +
  "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»" +
  "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀" +
  "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";
if ([...CP437].length !== 256) throw new Error("CP437 table is not 256 characters");
const CP437_CHARS = [...CP437];

/** A character code 0..255 as the Unicode character it shows. */
export const cp437 = (code) => CP437_CHARS[code];

const rgbAt = (rgba, i) => (rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2];

// Layout of the calibration screen (tests/dos/fontcal): codes 0..255 in
// attribute 0Fh at rows 0..3, 64 a row; row 5 blanks on background 0..15;
// row 6 DBh in foreground 0..15; cell (24,79) DBh in 0Fh, drawn last.
export const CAL = { glyphRow: 0, perRow: 64, bgRow: 5, fgRow: 6, mark: [24, 79] };

/**
 * The glyphs and the 16 colours as the emulator shows them, for one cell size.
 * glyphs[c] is a Uint8Array of cellW*cellH, 1 where the glyph has foreground.
 */
export class Font {
  constructor({ cellW, cellH, palette, fgPalette, glyphs, width, height }) {
    this.cellW = cellW;
    this.cellH = cellH;
    this.width = width;
    this.height = height;
    this.palette = palette; // 16 × 0xRRGGBB, as backgrounds
    // As foregrounds; the same on colour machines, not on the monochrome one.
    this.fgPalette = fgPalette ?? palette;
    this.glyphs = glyphs.map((g) => (g instanceof Uint8Array ? g : unpackGlyph(g, cellW * cellH)));
    this.byMask = new Map(); // mask key → lowest code with that glyph
    for (let c = 255; c >= 0; c--) this.byMask.set(maskKey(this.glyphs[c]), c);
    this.bgIndex = new Map();
    this.fgIndex = new Map();
    for (let i = 15; i >= 0; i--) this.bgIndex.set(palette[i], i), this.fgIndex.set(this.fgPalette[i], i);
  }

  /** Colour index of a shown colour (as a foreground with fg): exact, else the nearest. */
  indexOf(rgb, fg = false) {
    const [first, second] = fg ? [this.fgIndex, this.bgIndex] : [this.bgIndex, this.fgIndex];
    const i = first.get(rgb) ?? second.get(rgb);
    if (i !== undefined) return i;
    let best = 0, bestD = Infinity;
    for (let k = 0; k < 16; k++) {
      const p = this.palette[k];
      const d = ((p >> 16) - (rgb >> 16)) ** 2 + (((p >> 8) & 255) - ((rgb >> 8) & 255)) ** 2 + ((p & 255) - (rgb & 255)) ** 2;
      if (d < bestD) (bestD = d), (best = k);
    }
    return best;
  }

  toJSON() {
    const { cellW, cellH, width, height, palette, fgPalette } = this;
    return { cellW, cellH, width, height, palette, fgPalette, glyphs: this.glyphs.map(packGlyph) };
  }

  /** The font and palette read from a shot of the calibration screen. */
  static fromCalibration(shot) {
    const cellW = shot.width / 80, cellH = shot.height / 25;
    if (!Number.isInteger(cellW) || !Number.isInteger(cellH)) {
      throw new Error(`calibration shot ${shot.width}x${shot.height} is not 80x25 whole cells`);
    }
    const at = (row, col, x, y) => rgbAt(shot.rgba, (((row * cellH + y) * shot.width) + col * cellW + x) * 4);
    const palette = [];
    const fgPalette = [];
    for (let i = 0; i < 16; i++) {
      palette.push(at(CAL.bgRow, i, cellW >> 1, cellH >> 1));
      fgPalette.push(at(CAL.fgRow, i, cellW >> 1, cellH >> 1));
    }
    const glyphs = [];
    for (let c = 0; c < 256; c++) {
      const row = CAL.glyphRow + Math.floor(c / CAL.perRow), col = c % CAL.perRow;
      const g = new Uint8Array(cellW * cellH);
      for (let y = 0; y < cellH; y++) for (let x = 0; x < cellW; x++) g[y * cellW + x] = at(row, col, x, y) !== palette[0] ? 1 : 0;
      glyphs.push(g);
    }
    return new Font({ cellW, cellH, palette, fgPalette, glyphs, width: shot.width, height: shot.height });
  }
}

/** Whether a shot shows the finished calibration screen. */
export function isCalibrationShot(shot) {
  const cellW = shot.width / 80, cellH = shot.height / 25;
  if (!Number.isInteger(cellW) || !Number.isInteger(cellH)) return false;
  const cellColour = (row, col) => {
    const first = rgbAt(shot.rgba, ((row * cellH) * shot.width + col * cellW) * 4);
    for (let y = 0; y < cellH; y++) for (let x = 0; x < cellW; x++) {
      if (rgbAt(shot.rgba, (((row * cellH + y) * shot.width) + col * cellW + x) * 4) !== first) return null;
    }
    return first;
  };
  const mark = cellColour(...CAL.mark);
  const black = cellColour(CAL.bgRow, 0);
  return mark !== null && black !== null && mark !== black && cellColour(CAL.fgRow, 15) === mark &&
    cellColour(CAL.glyphRow, 0) === black && cellColour(CAL.glyphRow, 1) === null;
}

function maskKey(g) {
  return Buffer.from(g.buffer, g.byteOffset, g.byteLength).toString("latin1");
}

function packGlyph(g) {
  const bytes = new Uint8Array(Math.ceil(g.length / 8));
  g.forEach((b, i) => { if (b) bytes[i >> 3] |= 0x80 >> (i & 7); });
  return Buffer.from(bytes).toString("hex");
}

function unpackGlyph(hex, n) {
  const bytes = Buffer.from(hex, "hex");
  const g = new Uint8Array(n);
  for (let i = 0; i < n; i++) g[i] = (bytes[i >> 3] >> (7 - (i & 7))) & 1;
  return g;
}

/** The decoded text screen of a shot; rows and columns are 0-based. */
export class TextScreen {
  constructor(shot, font) {
    if (shot.width % font.cellW || shot.height % font.cellH) {
      throw new Error(`shot ${shot.width}x${shot.height} is not a text screen of ${font.cellW}x${font.cellH} cells`);
    }
    if (shot.width !== font.width || shot.height !== font.height) {
      throw new Error(`shot ${shot.width}x${shot.height} is not the calibrated text mode ${font.width}x${font.height}`);
    }
    this.shot = shot;
    this.font = font;
    this.cols = shot.width / font.cellW;
    this.rows = shot.height / font.cellH;
    this.cells = [];
    for (let r = 0; r < this.rows; r++) for (let c = 0; c < this.cols; c++) this.cells.push(this.#decode(r, c));
  }

  #pixels(row, col) {
    const { cellW, cellH } = this.font, w = this.shot.width, px = new Int32Array(cellW * cellH);
    for (let y = 0; y < cellH; y++) {
      let i = ((row * cellH + y) * w + col * cellW) * 4;
      for (let x = 0; x < cellW; x++, i += 4) px[y * cellW + x] = rgbAt(this.shot.rgba, i);
    }
    return px;
  }

  #decode(row, col) {
    const font = this.font, px = this.#pixels(row, col);
    const counts = new Map();
    for (const p of px) counts.set(p, (counts.get(p) ?? 0) + 1);
    if (counts.size === 1) return { ch: 0x20, fg: null, bg: font.indexOf(px[0]) };
    if (counts.size === 2) {
      const [a, b] = counts.keys();
      const mask = (colour) => Uint8Array.from(px, (p) => (p === colour ? 1 : 0));
      const asA = font.byMask.get(maskKey(mask(a))), asB = font.byMask.get(maskKey(mask(b)));
      if (asA !== undefined && (asB === undefined || asA <= asB)) return { ch: asA, fg: font.indexOf(a, true), bg: font.indexOf(b) };
      if (asB !== undefined) return { ch: asB, fg: font.indexOf(b, true), bg: font.indexOf(a) };
    }
    // No exact glyph (the cursor, a redefined glyph, a mixed colour): the
    // closest glyph with the two most frequent colours.
    const [c1, c2] = [...counts.entries()].sort((x, y) => y[1] - x[1]).map((e) => e[0]);
    let best = { d: Infinity };
    for (let code = 0; code < 256; code++) {
      const g = font.glyphs[code];
      let d1 = 0, d2 = 0; // d1: c2 is foreground; d2: c1 is foreground
      for (let i = 0; i < px.length; i++) {
        const want1 = g[i] ? c2 : c1, want2 = g[i] ? c1 : c2;
        if (px[i] !== want1) d1++;
        if (px[i] !== want2) d2++;
      }
      if (d1 < best.d) best = { d: d1, ch: code, fg: c2, bg: c1 };
      if (d2 < best.d) best = { d: d2, ch: code, fg: c1, bg: c2 };
    }
    return { ch: best.ch, fg: font.indexOf(best.fg, true), bg: font.indexOf(best.bg), exact: false };
  }

  /** { ch, fg, bg } of a cell; fg is null for a cell of one colour. */
  cell(row, col) {
    this.#check(row, col);
    const { ch, fg, bg } = this.cells[row * this.cols + col];
    return { ch, fg, bg };
  }

  /** The attribute byte that shows this way (a blank cell takes fg = bg). */
  attrAt(row, col) {
    const { fg, bg } = this.cell(row, col);
    return (bg << 4) | (fg ?? bg);
  }

  /** One row as a string of String.fromCharCode(ch) for each cell. */
  row(r) {
    this.#check(r, 0);
    let s = "";
    for (let c = 0; c < this.cols; c++) s += String.fromCharCode(this.cells[r * this.cols + c].ch);
    return s;
  }

  text() {
    return Array.from({ length: this.rows }, (_, r) => this.row(r)).join("\n");
  }

  /** { row, col } of the first place text (string or RegExp) shows, or null. */
  find(text, { row } = {}) {
    const rows = row === undefined ? [...Array(this.rows).keys()] : [row];
    for (const r of rows) {
      const line = this.row(r);
      if (text instanceof RegExp) {
        const m = new RegExp(text.source, text.flags.replace("g", "")).exec(line);
        if (m) return { row: r, col: m.index };
      } else {
        const col = line.indexOf(text);
        if (col >= 0) return { row: r, col };
      }
    }
    return null;
  }

  /**
   * Whether the cell looks exactly like character ch in colours fg on bg, pixel
   * by pixel.  A key left out matches anything.
   */
  is(row, col, { ch, fg, bg } = {}) {
    this.#check(row, col);
    const px = this.#pixels(row, col), { palette, fgPalette } = this.font;
    const codes = ch === undefined ? [...Array(256).keys()] : [typeof ch === "string" ? ch.charCodeAt(0) : ch];
    return codes.some((code) => {
      const g = this.font.glyphs[code];
      let f = fg === undefined ? undefined : fgPalette[fg], b = bg === undefined ? undefined : palette[bg];
      for (let i = 0; i < px.length; i++) {
        if (g[i]) {
          if (f === undefined) f = px[i];
          else if (px[i] !== f) return false;
        } else {
          if (b === undefined) b = px[i];
          else if (px[i] !== b) return false;
        }
      }
      return true;
    });
  }

  /** The screen as Unicode text (CP437), for messages. */
  toString() {
    const lines = [];
    for (let r = 0; r < this.rows; r++) {
      let s = "";
      for (let c = 0; c < this.cols; c++) s += cp437(this.cells[r * this.cols + c].ch);
      lines.push(s.replace(/[ \u00a0]+$/, ""));
    }
    return lines.join("\n");
  }

  #check(row, col) {
    if (!(row >= 0 && row < this.rows && col >= 0 && col < this.cols)) {
      throw new RangeError(`cell (${row},${col}) is outside ${this.rows}x${this.cols}`);
    }
  }
}
