/* BlockSupply.cpp - the helper thread that maps the record arena's next blocks and commits their pages */
#include "BlockSupply.h"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace pellora::blockSupply {
namespace {

/* Blocks are some 3 MB; a few ahead keep the helper busy while the reader
   fills one, and what stays unused at the end of a run is little. */
constexpr size_t MaxReady = 4;

struct Supply {
    /* Plain pthread objects: after a fork the child has no helper, and
       these are made afresh for it (see forkChild). */
    pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t wake = PTHREAD_COND_INITIALIZER;
    pthread_t thread{};
    bool running = false;
    bool forkHandled = false;
    std::atomic<bool> stopping{false};
    size_t wanted = 0;
    bool translated = false;
    void *ready[MaxReady] = {};
    size_t readyCount = 0;
    /* Set by configure before the helper first runs, then only read. */
    size_t blockSize = 0;
    PageRanges plainPages;
    PageRanges translatedPages;
};

/* Never destroyed, like the arena it serves: CleanUp may run during
   static destruction and stops the helper then. */
Supply &supply()
{
    static Supply *const s = new Supply;
    return *s;
}

/* Kernels before 5.14 do not know MADV_POPULATE_WRITE. */
std::atomic<bool> populateUnknown{false};

/* The fallback writes a zero into each page of a block no one else holds
   yet. Under AddressSanitizer the block may lie where poisoned memory was
   once, so these writes are not checked. */
__attribute__((no_sanitize("address"))) void touchPages(char *from, size_t length)
{
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    for (size_t at = 0; at < length; at += page)
        static_cast<volatile char *>(from)[at] = 0;
}

void commit(char *block, const PageRanges &pages, const std::atomic<bool> &stopping)
{
    for (const auto &[offset, length] : pages) {
        if (stopping.load(std::memory_order_relaxed))
            return;
        if (!populateUnknown.load(std::memory_order_relaxed)) {
            if (madvise(block + offset, length, MADV_POPULATE_WRITE) == 0 || errno != EINVAL)
                continue; /* done, or out of memory: the owner's own write will say so */
            populateUnknown.store(true, std::memory_order_relaxed);
        }
        touchPages(block + offset, length);
    }
}

void giveBackReady(Supply &s)
{
    for (size_t i = 0; i < s.readyCount; ++i)
        munmap(s.ready[i], s.blockSize);
    s.readyCount = 0;
}

void *helper(void *)
{
    Supply &s = supply();
    pthread_mutex_lock(&s.lock);
    while (!s.stopping.load()) {
        if (s.readyCount >= s.wanted) {
            pthread_cond_wait(&s.wake, &s.lock);
            continue;
        }
        const PageRanges &pages = s.translated ? s.translatedPages : s.plainPages;
        pthread_mutex_unlock(&s.lock);
        void *block = mmap(nullptr, s.blockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block != MAP_FAILED)
            commit(static_cast<char *>(block), pages, s.stopping);
        pthread_mutex_lock(&s.lock);
        if (block == MAP_FAILED) {
            s.wanted = 0; /* no memory to spare: make none until asked again */
        } else if (s.stopping.load() || s.readyCount >= MaxReady) {
            munmap(block, s.blockSize);
        } else {
            s.ready[s.readyCount++] = block;
        }
    }
    pthread_mutex_unlock(&s.lock);
    return nullptr;
}

/* A fork copies the locked state but not the helper: the lock is held
   across the fork, and the child starts with no helper and fresh objects. */
void forkPrepare() { pthread_mutex_lock(&supply().lock); }
void forkParent() { pthread_mutex_unlock(&supply().lock); }
void forkChild()
{
    Supply &s = supply();
    pthread_mutex_unlock(&s.lock);
    pthread_mutex_init(&s.lock, nullptr);
    pthread_cond_init(&s.wake, nullptr);
    s.running = false;
    s.stopping.store(false);
    s.wanted = 0;
}

/* Called with the lock held. The helper takes no signals: they stay with
   the threads of the program that loaded the library. */
void start(Supply &s)
{
    if (!s.forkHandled) {
        if (pthread_atfork(forkPrepare, forkParent, forkChild) != 0)
            return;
        s.forkHandled = true;
    }
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    s.running = pthread_create(&s.thread, nullptr, helper, nullptr) == 0;
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

} // namespace

void configure(size_t blockSize, PageRanges plain, PageRanges translated)
{
    Supply &s = supply();
    s.blockSize = blockSize;
    s.plainPages = std::move(plain);
    s.translatedPages = std::move(translated);
}

void keepAhead(size_t blocks, bool translated) noexcept
{
    Supply &s = supply();
    pthread_mutex_lock(&s.lock);
    s.wanted = blocks < MaxReady ? blocks : MaxReady;
    s.translated = translated;
    if (!s.running && s.wanted > 0)
        start(s);
    pthread_cond_signal(&s.wake);
    pthread_mutex_unlock(&s.lock);
}

void *take() noexcept
{
    Supply &s = supply();
    pthread_mutex_lock(&s.lock);
    void *block = s.readyCount ? s.ready[--s.readyCount] : nullptr;
    /* Woken only when half the blocks are gone, the helper makes several
       in a row: each wake-up may land it on this thread's core for a while. */
    if (block && s.readyCount <= s.wanted / 2)
        pthread_cond_signal(&s.wake);
    pthread_mutex_unlock(&s.lock);
    return block;
}

void stop() noexcept
{
    Supply &s = supply();
    pthread_mutex_lock(&s.lock);
    const bool running = s.running;
    s.stopping.store(true);
    pthread_cond_signal(&s.wake);
    pthread_mutex_unlock(&s.lock);
    if (running)
        pthread_join(s.thread, nullptr);
    pthread_mutex_lock(&s.lock);
    s.running = false;
    s.stopping.store(false);
    s.wanted = 0;
    giveBackReady(s);
    pthread_mutex_unlock(&s.lock);
}

} // namespace pellora::blockSupply

namespace pellora::blockSupply {
namespace {

/* A program that unloads the library without calling CleanUp must not keep
   a thread running in code that is gone; at exit this ends it too. */
__attribute__((destructor)) void stopAtUnload()
{
    stop();
}

} // namespace
} // namespace pellora::blockSupply
