// Key names as the tests write them, the emulator's (GLFW) key codes behind
// them, and the US-layout key strokes that type a piece of text.

const named = {
  Space: 32, Esc: 256, Enter: 257, Tab: 258, Backspace: 259, Insert: 260, Delete: 261,
  Right: 262, Left: 263, Down: 264, Up: 265, PgUp: 266, PgDn: 267, Home: 268, End: 269,
  CapsLock: 280, ScrollLock: 281, NumLock: 282, PrintScreen: 283, Pause: 284,
  KP_Decimal: 330, KP_Divide: 331, KP_Multiply: 332, KP_Subtract: 333, KP_Add: 334,
  KP_Enter: 335, KP_Equal: 336,
  LShift: 340, LCtrl: 341, LAlt: 342, RShift: 344, RCtrl: 345, RAlt: 346,
};
for (let i = 1; i <= 12; i++) named[`F${i}`] = 289 + i;
for (let i = 0; i <= 9; i++) named[`KP_${i}`] = 320 + i;
for (let i = 0; i <= 9; i++) named[String(i)] = 48 + i;
for (let i = 0; i < 26; i++) named[String.fromCharCode(65 + i)] = 65 + i;
// Punctuation keys are named by their unshifted character.
for (const ch of "',-./;=[\\]`") named[ch] = ch === "`" ? 96 : ch.charCodeAt(0);

const aliases = {
  Escape: "Esc", Return: "Enter", PageUp: "PgUp", PageDown: "PgDn", Ins: "Insert", Del: "Delete",
  Shift: "LShift", Ctrl: "LCtrl", Alt: "LAlt", " ": "Space",
};

/** The GLFW key code of a key name; throws on a name it does not know. */
export function keyCode(name) {
  if (typeof name === "number") return name;
  let n = aliases[name] ?? name;
  if (n.length === 1 && n >= "a" && n <= "z") n = n.toUpperCase();
  const code = named[n];
  if (code === undefined) throw new Error(`unknown key name ${JSON.stringify(name)}`);
  return code;
}

export const keyNames = Object.freeze(Object.keys(named));

// Characters typed with Shift on a US keyboard, and the key that carries them.
const shifted = {
  "!": "1", "@": "2", "#": "3", "$": "4", "%": "5", "^": "6", "&": "7", "*": "8", "(": "9",
  ")": "0", "_": "-", "+": "=", "{": "[", "}": "]", "|": "\\", ":": ";", '"': "'", "<": ",",
  ">": ".", "?": "/", "~": "`",
};
const controls = { "\r": "Enter", "\n": "Enter", "\b": "Backspace", "\x1b": "Esc", "\t": "Tab", " ": "Space" };

/** Key strokes for text: [{ key, shift }] (throws on a character no key types). */
export function strokes(text) {
  const out = [];
  for (const ch of text) {
    if (controls[ch]) out.push({ key: controls[ch], shift: false });
    else if (ch >= "A" && ch <= "Z") out.push({ key: ch, shift: true });
    else if (shifted[ch]) out.push({ key: shifted[ch], shift: true });
    else if (named[ch.toUpperCase()] !== undefined && ch.length === 1) out.push({ key: ch.toUpperCase(), shift: false });
    else throw new Error(`no key types ${JSON.stringify(ch)}`);
  }
  return out;
}
