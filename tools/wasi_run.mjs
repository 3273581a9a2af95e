// Runs a WebAssembly program built for wasm32-wasi under Node's WASI:
// `node tools/wasi_run.mjs PROGRAM.wasm [ARGS...]`. The web build's test
// emulator. The program sees its arguments and the standard streams only:
// no files, no environment.
import { readFile } from 'node:fs/promises';
import { WASI } from 'node:wasi';

const [program, ...args] = process.argv.slice(2);
const wasi = new WASI({ version: 'preview1', args: [program, ...args], env: {}, returnOnExit: true });
const module = await WebAssembly.compile(await readFile(program));
const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
process.exitCode = wasi.start(instance);
