#pragma once

// Environment of a data-model test program: private settings and data folders, test
// paths, a known user name and the application identity. Call from initTestCase().
void initDataModelTestEnvironment();
