#pragma once

#include <QByteArrayView>

// Takes the bytes of one stream in order, one piece at a time.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Update(QByteArrayView bytes) = 0;
};
