#pragma once
// Scenes and items the benchmark cases keep between runs: made on first use and deleted by a
// post routine of the application, so none outlives the QApplication of main.

#include <QCoreApplication>

template<typename T> T &benchShared()
{
    static T *object = nullptr;
    if (!object) {
        object = new T;
        qAddPostRoutine([] {
            delete object;
            object = nullptr;
        });
    }
    return *object;
}
