#include "archive/LargeStack.h"

#include <sys/mman.h>
#include <ucontext.h>

#include <exception>
#include <new>

// AddressSanitizer must be told of every switch between the thread's stack
// and this one; otherwise an exception thrown on this stack makes it report
// the frames it unwinds as out of scope.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define VAXLOR_SWITCHES_STACKS_FOR_ASAN 1
#endif

namespace {

struct Task {
    const std::function<void()> *work = nullptr;
    std::exception_ptr error;
    ucontext_t caller{};
    const void *callerBottom = nullptr;
    std::size_t callerSize = 0;
};

void enteredStack([[maybe_unused]] Task &task)
{
#ifdef VAXLOR_SWITCHES_STACKS_FOR_ASAN
    __sanitizer_finish_switch_fiber(nullptr, &task.callerBottom, &task.callerSize);
#endif
}

void leavingStackForGood([[maybe_unused]] const Task &task)
{
#ifdef VAXLOR_SWITCHES_STACKS_FOR_ASAN
    __sanitizer_start_switch_fiber(nullptr, task.callerBottom, task.callerSize);
#endif
}

// makecontext passes int arguments only, so the task waits here for the
// context to start; only one task runs per thread at a time.
thread_local Task *startingTask = nullptr;

void runTask()
{
    Task *task = startingTask;
    startingTask = nullptr;
    enteredStack(*task);
    try {
        (*task->work)();
    } catch (...) {
        task->error = std::current_exception();
    }
    leavingStackForGood(*task);
}

/// The stack's memory, returned to the system whatever happens.
class Mapping {
public:
    explicit Mapping(std::size_t size)
        : _size(size)
        , _address(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
                        -1, 0))
    {
        if (_address == MAP_FAILED)
            throw std::bad_alloc();
    }
    ~Mapping() { munmap(_address, _size); }
    Mapping(const Mapping &) = delete;
    Mapping &operator=(const Mapping &) = delete;

    void *address() const { return _address; }

private:
    std::size_t _size;
    void *_address;
};

} // namespace

void LargeStack::run(const std::function<void()> &work, std::size_t size)
{
    Mapping stack(size);
    Task task;
    task.work = &work;
    ucontext_t context{};
    if (getcontext(&context) != 0)
        throw std::bad_alloc();
    context.uc_stack.ss_sp = stack.address();
    context.uc_stack.ss_size = size;
    context.uc_link = &task.caller;
    makecontext(&context, runTask, 0);
    startingTask = &task;
#ifdef VAXLOR_SWITCHES_STACKS_FOR_ASAN
    void *callerFakeStack = nullptr;
    __sanitizer_start_switch_fiber(&callerFakeStack, stack.address(), size);
#endif
    const int switched = swapcontext(&task.caller, &context);
#ifdef VAXLOR_SWITCHES_STACKS_FOR_ASAN
    __sanitizer_finish_switch_fiber(callerFakeStack, nullptr, nullptr);
#endif
    if (switched != 0)
        throw std::bad_alloc();
    if (task.error)
        std::rethrow_exception(task.error);
}
