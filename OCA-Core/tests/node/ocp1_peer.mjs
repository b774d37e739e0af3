// Encodes a fixed set of OCP.1 PDUs and values with the "aes70" npm package, used as an
// independent peer. Prints one JSON object: case name -> hex bytes.
// Usage: node ocp1_peer.mjs <node_modules folder that holds aes70>

import path from 'node:path';
import { pathToFileURL } from 'node:url';

const modules = process.argv[2];
const load = (file) => import(pathToFileURL(path.join(modules, 'aes70', 'src', file)).href);
const A = await load('index.js');
const SP = await load('signature_parser.js');
const T = A.Types;

const hex = (buffer) => Buffer.from(buffer).toString('hex');
const encode = (...types) => (...values) => new SP.signature(...types).encode(...values);
const withHandle = (command, handle) => Object.assign(command, { handle });

const event = new T.OcaEvent(4096, new T.OcaEventID(1, 1));
const cases = {
  setGainPdu: A.encodeMessage([
    withHandle(new A.CommandRrq(10001, 4, 1, 1, encode(SP.FLOAT32)(-6.5)), 7),
  ]),
  twoCommandsPdu: A.encodeMessage([
    withHandle(new A.CommandRrq(10002, 5, 1, 2, encode(SP.STRING, SP.UINT16)('Mute é', 3)), 8),
    withHandle(new A.CommandRrq(10003, 2, 1, 0, new ArrayBuffer(0)), 9),
  ]),
  responsePdu: A.encodeMessage([new A.Response(7, 0, 1, encode(SP.UINT32)(42))]),
  notificationPdu: A.encodeMessage([
    new A.Notification(30000, 3, 1, new Uint8Array(0), event, 2,
      encode(T.OcaPropertyID, SP.UINT16, T.OcaPropertyChangeType)(
        new T.OcaPropertyID(4, 1), 5, T.OcaPropertyChangeType.CurrentChanged)),
  ]),
  string: encode(SP.STRING)('aé€𝄞'),
  bitstring: encode(SP.BITSTRING)([true, false, false, false, false, false, false, false, true]),
  listUint32: encode(SP.LIST(SP.UINT32))([1, 2, 70000]),
  mapUint16String: encode(SP.MAP(SP.UINT16, SP.STRING))(new Map([[1, 'a'], [2, 'bc']])),
  blob: encode(SP.BLOB)(new Uint8Array([9, 8, 7]).buffer),
  primitives: encode(SP.FLOAT64, SP.BOOLEAN, SP.INT64, SP.INT8, SP.INT16)(1.0, true, -2, -3, -4),
  list2d: encode(SP.LIST2D(SP.UINT32))([[1, 2], [3, 4]]),
  dbr: encode(T.OcaDBr)(new T.OcaDBr(-20, 10)),
  port: encode(T.OcaPort)(new T.OcaPort(4096, new T.OcaPortID(T.OcaPortMode.Input, 1), 'In')),
  networkStatistics: encode(T.OcaNetworkStatistics)(new T.OcaNetworkStatistics(1, 2)),
  mediaClockRate: encode(T.OcaMediaClockRate)(new T.OcaMediaClockRate(48000, 0.5, 0.25, 1)),
  modelDescription: encode(T.OcaModelDescription)(new T.OcaModelDescription('Maker', 'Amp', '1.0')),
  propertyChangedEvent: encode(T.OcaEvent, T.OcaPropertyID, SP.UINT16, T.OcaPropertyChangeType)(
    event, new T.OcaPropertyID(4, 1), 5, T.OcaPropertyChangeType.CurrentChanged),
};

const out = {};
for (const [name, bytes] of Object.entries(cases)) {
  out[name] = hex(bytes);
}
process.stdout.write(JSON.stringify(out) + '\n');
