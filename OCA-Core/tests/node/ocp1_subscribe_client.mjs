// Two independent OCP.1 controllers against oca-test-device, built on the "aes70" npm package
// (used as a black-box peer): the first subscribes to the device name, the second changes it.
// Prints one JSON object: what the subscriber saw and how long it took.
// Usage: node ocp1_subscribe_client.mjs <node_modules folder that holds aes70> <port> <name>

import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [modules, portText, newName] = process.argv.slice(2);
const load = (file) => import(pathToFileURL(path.join(modules, 'aes70', 'src', file)).href);
const A = await load('index.js');
const { TCPConnection } = await load('controller/TCP.js');

const open = async () => {
  const connection = await TCPConnection.connect({ host: '127.0.0.1', port: Number(portText) });
  return new A.RemoteDevice(connection);
};
const out = { seen: [], before: null };
const subscriber = await open();
const writer = await open();

out.before = await subscriber.DeviceManager.GetDeviceName();
let resolveSeen;
const seen = new Promise((resolve) => { resolveSeen = resolve; });
await subscriber.DeviceManager.OnDeviceNameChanged.subscribe((value) => {
  out.seen.push(value);
  if (value === newName) resolveSeen(true);
});
const start = Date.now();
try {
  await writer.DeviceManager.SetDeviceName(newName);
  out.setStatus = 0;
} catch (error) {
  out.setStatus = String(error && error.status ? error.status.value ?? error.status : error);
}
out.delivered = await Promise.race([seen, new Promise((resolve) => setTimeout(() => resolve(false), 2000))]);
out.ms = Date.now() - start;
out.after = await writer.DeviceManager.GetDeviceName();
process.stdout.write(JSON.stringify(out) + '\n');
subscriber.close();
writer.close();
process.exit(0);
