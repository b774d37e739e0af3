// An independent OCP.1 controller against the matrix of oca-test-device --matrix, built on the
// "aes70" npm package (used as a black-box peer). Prints one JSON object with the answers.
// Usage: node ocp1_matrix_client.mjs <node_modules folder that holds aes70> <port>

import { list, openDevice, plain, statusOf } from './aes70_client.mjs';

const [modules, portText] = process.argv.slice(2);
const { C, device } = await openDevice(modules, portText);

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
