#pragma once
// What keeps a clipboard helper's batch in its own memory: the process can leave no
// core and no other user's tool may read it (not dumpable), and the bytes it received
// stay off swap where the locking limit allows and are overwritten before the memory
// is given back.

#include <QByteArrayView>
#include <cstddef>

// Not dumpable (no core, /proc/PID/mem and ptrace for root only) and a core size
// limit of 0, soft and hard, so that no later change of rights brings cores back.
// Called before the helper receives the batch.
void KeepHelperOutOfCores();

inline constexpr int kStandardInputDescriptor = 0;

// Bytes read to their end from a descriptor into pages of their own: locked where
// the limit allows (silently not, otherwise), left out of any core, and wiped on
// growth, on Wipe and when the buffer ends.
class LockedBuffer final {
public:
    LockedBuffer() = default;
    LockedBuffer(const LockedBuffer&) = delete;
    LockedBuffer& operator=(const LockedBuffer&) = delete;
    ~LockedBuffer() { Release(); }

    // Reads until the end of input, replacing what was held; false on a read error
    // or when no memory could be had (what was read is wiped then).
    bool ReadAll(int descriptor);
    QByteArrayView View() const { return {m_data, static_cast<qsizetype>(m_size)}; }
    // Whether the pages are locked in memory.
    bool Locked() const { return m_locked; }
    // Overwrites the bytes held; async-signal-safe, so a handler may call it.
    void Wipe() noexcept;

private:
    bool Grow(std::size_t capacity);
    void Release() noexcept;

    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    bool m_locked = false;
};
