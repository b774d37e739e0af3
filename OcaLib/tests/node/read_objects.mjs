// A foreign OCP.1 controller, built on the "aes70" npm package, reads every listed object of
// every amplifier once (GetRole, all requests pipelined, one connection per amplifier). Prints
// one JSON object: values sent and answered, total milliseconds, latency p50 and p99 (ms).
// Usage: node read_objects.mjs <node_modules folder> <port,port,...> <ONo,ONo,...>

import { openDevice } from '../../../OCA-Core/tests/node/aes70_client.mjs';

const [modules, portsText, onosText] = process.argv.slice(2);
const ports = portsText.split(',').map(Number);
const onos = onosText.split(',').map(Number);

const devices = await Promise.all(ports.map((port) => openDevice(modules, port)));
const times = [];
let answered = 0;
const start = process.hrtime.bigint();
await Promise.all(devices.flatMap(({ C, device }) => onos.map(async (ono) => {
  const before = process.hrtime.bigint();
  try {
    await new C.OcaRoot(ono, device).GetRole();
    ++answered;
  } catch (error) {
    // counted as not answered
  }
  times.push(Number(process.hrtime.bigint() - before) / 1e6);
})));
const ms = Number(process.hrtime.bigint() - start) / 1e6;
times.sort((a, b) => a - b);
const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))] ?? 0;
process.stdout.write(JSON.stringify({
  sent: ports.length * onos.length, answered, ms, p50: at(0.5), p99: at(0.99),
}) + '\n');
for (const { device } of devices) device.close();
process.exit(0);
