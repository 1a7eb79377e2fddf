#pragma once

#include "Core/Error.h"

#include <QString>

namespace Vantel::Core {

// The one instance of a class that the system keeps single for the whole run:
// made on first use by instance(), refused when made any other way (`new`, a
// second one), and dropped by resetInstance() in tests so that the next use
// makes a fresh one.
//
//     class Controller : public QObject, public Core::Single<Controller>
//     {
//         friend class Core::Single<Controller>;
//         static constexpr const char* INSTANTIATION_REFUSAL = "No Instantiation allowed. ...";
//         Controller();
//         ...
//     };
//
// The refusal is the class's own text (INSTANTIATION_REFUSAL), thrown as a
// Core::Error before the class's members are made. A class whose instance is
// reached as a reference declares its own instance() over make().
//
// With `firstAdopted`, a class that may also be constructed directly (its
// constructor public) takes the first object made either way as the
// instance and refuses only a second one.
template <class T, bool firstAdopted = false>
class Single
{
public:
    // The one instance, made now when there is none yet.
    static T* instance() { return make(); }
    // The instance when one was made, else null; never makes one.
    static T* existingInstance() { return static_cast<T*>(s_Self); }
#ifdef VANTEL_TEST_BUILD
    // Tests only: drops the instance; the next use makes a new one.
    static void resetInstance() { delete existingInstance(); }
#endif

    Single(const Single&) = delete;
    Single& operator=(const Single&) = delete;

protected:
    Single()
    {
        if (s_Self || (!firstAdopted && !s_Making))
            throw Error(QString::fromUtf8(T::INSTANTIATION_REFUSAL));
        s_Self = this;
    }
    ~Single()
    {
        if (s_Self == this)
            s_Self = nullptr;
    }

    static T* make()
    {
        if (!s_Self) {
            s_Making = true;
            try {
                new T();
            } catch (...) {
                s_Making = false;
                throw;
            }
            s_Making = false;
        }
        return static_cast<T*>(s_Self);
    }

private:
    static inline Single* s_Self = nullptr;
    static inline bool s_Making = false;
};

} // namespace Vantel::Core
