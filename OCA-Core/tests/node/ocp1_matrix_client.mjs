// An independent OCP.1 controller against the matrix of oca-test-device --matrix, built on the
// "aes70" npm package (used as a black-box peer). Prints one JSON object with the answers.
// Usage: node ocp1_matrix_client.mjs <node_modules folder that holds aes70> <port>

import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [modules, portText] = process.argv.slice(2);
const load = (file) => import(pathToFileURL(path.join(modules, 'aes70', 'src', file)).href);
const A = await load('index.js');
const { TCPConnection } = await load('controller/TCP.js');

const connection = await TCPConnection.connect({ host: '127.0.0.1', port: Number(portText) });
const device = new A.RemoteDevice(connection);
const C = A.RemoteControlClasses;

const statusOf = async (promise) => {
  try {
    await promise;
    return 0;
  } catch (error) {
    const status = error && error.status;
    return status && typeof status.value === 'number' ? status.value : String(status ?? error);
  }
};
// Several outputs come as one object; keep them as a plain array.
const list = (result) => {
  if (Array.isArray(result)) return result;
  if (result && typeof result.item === 'function' && typeof result.length === 'number') {
    return Array.from({ length: result.length }, (_, i) => result.item(i));
  }
  if (result && Array.isArray(result.values)) return result.values;
  return [result];
};
const plain = (value) => (value && typeof value === 'object' && 'value' in value ? value.value : value);

// Object numbers of tests/support/OcaTestMatrix.h.
const matrix = new C.OcaMatrix(4226, device);
const proxy = new C.OcaGain(4225, device);
const out = {};
out.size = list(await matrix.GetSize()).map(plain);
out.members = list(await matrix.GetMembers()).flat(2).map(plain);
out.select = await statusOf(matrix.SetCurrentXY(65535, 65535));
out.setGain = await statusOf(proxy.SetGain(-6));
out.gains = [];
for (const ono of [4221, 4222, 4223, 4224]) {
  out.gains.push(list(await new C.OcaGain(ono, device).GetGain()).map(plain)[0]);
}
process.stdout.write(JSON.stringify(out) + '\n');
device.close();
process.exit(0);
