// The smallest size a component may have along an axis: shared by the 100 nm warning and the
// minimum-object-size conflict.
#pragma once

class CPreprocObj;

struct TMinSizeFailure
{
    char axis = 'x';
    double size = 0.0; // m
};

// True when the record's sizes pass the limit; otherwise the first failing axis. A point always
// passes; a zero size fails except across a flat shape (and a box heat source or a cutout box,
// which may be empty), and a positive size fails below the limit.
bool CheckMinObjectSize(double limit, const CPreprocObj& object, TMinSizeFailure& failure);
