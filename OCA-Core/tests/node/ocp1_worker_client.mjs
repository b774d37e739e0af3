// An independent OCP.1 controller against the workers of oca-test-device --populate, built on
// the "aes70" npm package (used as a black-box peer). Prints one JSON object with the answers.
// Usage: node ocp1_worker_client.mjs <node_modules folder that holds aes70> <port>

import { connect, list, loadAes70, plain, statusOf } from './aes70_client.mjs';

const [modules, portText] = process.argv.slice(2);
const { A, TCPConnection } = await loadAes70(modules);
const connection = await connect(TCPConnection, portText);
const device = new A.RemoteDevice(connection);
const C = A.RemoteControlClasses;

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
