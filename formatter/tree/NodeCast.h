// LzNodeCast<T>(p): dynamic_cast<T*>(p) with a shortcut for the common case, an object of exactly
// class T, for the node classes that have no class query of their own on TLz_Node (expressions,
// names, calls, select targets and table references answer AsExpression() ... AsTableRef()). The
// grammar's actions and the statement model ask it of many nodes; the runtime's class-hierarchy
// search behind dynamic_cast costs a few hundred instructions each time, a comparison of the
// object's own class a few. Any other object still goes through dynamic_cast, so the answer is
// always dynamic_cast's.
#pragma once

#include <typeinfo>

template <class T, class U>
T* LzNodeCast(U* p)
{
    if (!p)
        return nullptr;
    if (typeid(*p) == typeid(T))
        return static_cast<T*>(p);
    return dynamic_cast<T*>(p);
}

// Whether p is an object of exactly class T (not of a class derived from it).
template <class T, class U>
bool LzIsExactly(U* p)
{
    return p && typeid(*p) == typeid(T);
}
