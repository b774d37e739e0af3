// An independent OCP.1 controller against the workers of oca-test-device --populate, built on
// the "aes70" npm package (used as a black-box peer). Prints one JSON object with the answers.
// Usage: node ocp1_worker_client.mjs <node_modules folder that holds aes70> <port>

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

const out = {};
out.members = (await device.Root.GetMembers()).map((m) => m.ONo);
// Object numbers of the test population (tests/support/OcaTestPopulation.cpp).
const gain = new C.OcaGain(4098, device);
out.gain = list(await gain.GetGain()).map(plain);
out.setGain10 = await statusOf(gain.SetGain(10));
out.setGain10_5 = await statusOf(gain.SetGain(10.5));
out.gainAfter = list(await gain.GetGain()).map(plain)[0];
const sw = new C.OcaSwitch(4102, device);
out.positionNames = list(await sw.GetPositionNames()).flat().map(plain);
const sensor = new C.OcaFloat32Sensor(4115, device);
out.reading = list(await sensor.GetReading()).map(plain);
const filter = new C.OcaFilterParametric(4116, device);
out.shape = list(await filter.GetShape()).map(plain);
process.stdout.write(JSON.stringify(out) + '\n');
device.close();
process.exit(0);
