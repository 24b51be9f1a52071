/*
 * Reads a descriptor to its end into memory pages mapped for that purpose alone, and overwrites
 * them before they are given back. ReadAll fills the buffer and has Grow double it when full; Grow
 * moves the bytes to new pages and leaves the old ones to Release. KeepHelperOutOfCores sets the
 * limits that hold for the whole process.
 */
#include "clipboard/HelperMemory.h"

#include "files/RetryOnInterrupt.h"

#include <QtGlobal>
#include <cstring>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace {

// A batch of 1000 passwords of 1000 characters fits in a few such steps.
constexpr std::size_t kFirstCapacity = 64 * 1024;

// Stores the compiler may not drop although the memory is given back right after.
void Overwrite(char* data, std::size_t size) noexcept {
    volatile char* bytes = data;
    for (std::size_t index = 0; index < size; ++index) {
        bytes[index] = 0;
    }
}

} // namespace

void KeepHelperOutOfCores() {
#ifdef Q_OS_LINUX
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
#ifdef Q_OS_UNIX
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
#endif
}

bool LockedBuffer::ReadAll(int descriptor) {
#ifdef Q_OS_UNIX
    Wipe();
    m_size = 0;
    for (;;) {
        // Growing before a read on a full buffer, 64 KiB, then 128, then 256, also keeps the read
        // length above 0; a read of 0 bytes would pass for the end of input.
        if (m_size == m_capacity && !Grow(m_capacity == 0 ? kFirstCapacity : m_capacity * 2)) {
            Wipe();
            return false;
        }
        const ssize_t count =
            RetryOnInterrupt(read, descriptor, m_data + m_size, m_capacity - m_size);
        if (count < 0) {
            Wipe();
            return false;
        }
        if (count == 0) {
            return true;
        }
        m_size += static_cast<std::size_t>(count);
    }
#else
    Q_UNUSED(descriptor);
    return false;
#endif
}

void LockedBuffer::Wipe() noexcept {
    if (m_data != nullptr) {
        // The whole capacity, since bytes of an earlier, longer read can lie beyond m_size.
        Overwrite(m_data, m_capacity);
    }
}

bool LockedBuffer::Grow(std::size_t capacity) {
#ifdef Q_OS_UNIX
    void* pages =
        mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) {
        return false;
    }
    char* data = static_cast<char*>(pages);
#ifdef MADV_DONTDUMP
    madvise(data, capacity, MADV_DONTDUMP);
#endif
    // Over the locking limit the bytes are kept all the same, only not locked.
    const bool locked = mlock(data, capacity) == 0;
    if (m_size > 0) {
        std::memcpy(data, m_data, m_size);
    }
    // Release sets m_size to 0, so it is saved first. The old pages go only once the new ones hold
    // the bytes; a failed mmap leaves the buffer as it was.
    const std::size_t size = m_size;
    Release();
    m_data = data;
    m_size = size;
    m_capacity = capacity;
    m_locked = locked;
    return true;
#else
    Q_UNUSED(capacity);
    return false;
#endif
}

void LockedBuffer::Release() noexcept {
    if (m_data == nullptr) {
        return;
    }
    // Wiped while still locked, so the bytes cannot reach swap between unlocking and overwriting.
    Wipe();
#ifdef Q_OS_UNIX
    if (m_locked) {
        munlock(m_data, m_capacity);
    }
    munmap(m_data, m_capacity);
#endif
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
    m_locked = false;
}
