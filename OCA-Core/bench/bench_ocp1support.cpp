// The shared OCA test stack, compiled into the benchmark program for the OCP.1 benchmarks.
#include "Ocp1RecordingServices.cpp"
#include "Ocp1TestStack.cpp"
#include "OcaTestDeviceProcess.cpp"
