// What the krxsetup test files share: where the program and its two files
// live, and the files a default setup writes.
import { binFile } from "./paths.mjs";

export const EXE = binFile("KRXSETUP.EXE");
export const PROG = "C:\\KRX\\KRXSETUP.EXE";
export const CFG = "C:\\KRX\\KRX.CFG", BAT = "C:\\KRX\\KRX.BAT";
export const text = (b) => (b === null ? null : Buffer.from(b).toString("latin1"));
export const batOf = (line3) => `@ECHO OFF\r\nkrxsc /fad /w1\r\n${line3}\r\n`;
export const DEFAULT_CFG = "01010304000100374A4E 16 C:\\KRX PIC#";
