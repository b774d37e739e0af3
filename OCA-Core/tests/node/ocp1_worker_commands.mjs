// Encodes three worker commands with the "aes70" npm package, used as an independent encoder:
// SetGain(-6) to 4101, mute SetState(Muted) to 4102 and switch SetPosition(2) to 4103, each
// as one PDU with the handle given. Prints one JSON object: case name -> hex bytes.
// Usage: node ocp1_worker_commands.mjs <node_modules folder> <handle> <handle> <handle>

import path from 'node:path';
import { pathToFileURL } from 'node:url';

const modules = process.argv[2];
const handles = process.argv.slice(3, 6).map(Number);
const load = (file) => import(pathToFileURL(path.join(modules, 'aes70', 'src', file)).href);
const A = await load('index.js');
const SP = await load('signature_parser.js');
const T = A.Types;

const hex = (buffer) => Buffer.from(buffer).toString('hex');
const encode = (...types) => (...values) => new SP.signature(...types).encode(...values);
const pdu = (ono, level, index, params, handle) =>
  A.encodeMessage([Object.assign(new A.CommandRrq(ono, level, index, 1, params), { handle })]);

const out = {
  setGain: hex(pdu(4101, 4, 2, encode(SP.FLOAT32)(-6.0), handles[0])),
  muteSetState: hex(pdu(4102, 4, 2, encode(T.OcaMuteState)(T.OcaMuteState.Muted), handles[1])),
  setPosition: hex(pdu(4103, 4, 2, encode(SP.UINT16)(2), handles[2])),
};
process.stdout.write(JSON.stringify(out) + '\n');
