#pragma once

#include "CAsyncDelegate.h"

#include <QObject>

// The completion delegates a property has made (its direct children of that class).
inline int asyncDelegatesOf(const QObject &property)
{
    return property
        .findChildren<quorvel::RemLib::OcaLib::Proxy::CAsyncDelegate *>(
            QString(), Qt::FindDirectChildrenOnly)
        .size();
}
