#pragma once

#include <QHash>
#include <QObject>
#include <QThread>
#include <QtGlobal>
#include <mutex>
#include <thread>
#include <unordered_set>

// Qt's hooks for tools (the table a debugger's object views read): a
// callback on every QObject constructed and destroyed. Declared here as in
// Qt's private qhooks_p.h; the table's layout is fixed ("only add to the
// end").
QT_BEGIN_NAMESPACE
extern quintptr Q_CORE_EXPORT qtHookData[];
QT_END_NAMESPACE

namespace Vantel::Tests {

// Every QObject made on the main thread while an instance lives, whether it
// has a parent or not, so a test can count the live objects of a class,
// orphans included. One instance at a time; make it on the main thread.
class LiveObjects
{
public:
    LiveObjects()
    {
        Q_ASSERT(!s_Current);
        s_Current = this;
        _MainThread = std::this_thread::get_id();
        _PreviousAdd = qtHookData[kAddQObject];
        _PreviousRemove = qtHookData[kRemoveQObject];
        qtHookData[kAddQObject] = reinterpret_cast<quintptr>(&added);
        qtHookData[kRemoveQObject] = reinterpret_cast<quintptr>(&removed);
    }
    ~LiveObjects()
    {
        qtHookData[kAddQObject] = _PreviousAdd;
        qtHookData[kRemoveQObject] = _PreviousRemove;
        s_Current = nullptr;
    }
    LiveObjects(const LiveObjects&) = delete;
    LiveObjects& operator=(const LiveObjects&) = delete;

    // Live objects, by class name (every class of an object's chain counts
    // it), of those that still belong to the main thread.
    QHash<QByteArray, int> countByClass() const
    {
        std::lock_guard lock(_Mutex);
        QHash<QByteArray, int> counts;
        QThread* main = QThread::currentThread();
        for (QObject* object : _Objects) {
            if (object->thread() != main)
                continue;
            for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass())
                ++counts[QByteArray(meta->className())];
        }
        return counts;
    }
    int total() const
    {
        std::lock_guard lock(_Mutex);
        return int(_Objects.size());
    }

private:
    // Indexes into qtHookData.
    static constexpr int kAddQObject = 3;
    static constexpr int kRemoveQObject = 4;

    // Called from QObject's constructor and destructor: the object is only a
    // QObject then, so nothing of its class is read here.
    static void added(QObject* object)
    {
        if (LiveObjects* self = s_Current; self && std::this_thread::get_id() == self->_MainThread) {
            std::lock_guard lock(self->_Mutex);
            self->_Objects.insert(object);
        }
        if (LiveObjects* self = s_Current; self && self->_PreviousAdd)
            reinterpret_cast<void (*)(QObject*)>(self->_PreviousAdd)(object);
    }
    static void removed(QObject* object)
    {
        if (LiveObjects* self = s_Current) {
            {
                std::lock_guard lock(self->_Mutex);
                self->_Objects.erase(object);
            }
            if (self->_PreviousRemove)
                reinterpret_cast<void (*)(QObject*)>(self->_PreviousRemove)(object);
        }
    }

    static inline LiveObjects* s_Current = nullptr;
    mutable std::mutex _Mutex;
    std::unordered_set<QObject*> _Objects;
    std::thread::id _MainThread;
    quintptr _PreviousAdd = 0;
    quintptr _PreviousRemove = 0;
};

} // namespace Vantel::Tests
