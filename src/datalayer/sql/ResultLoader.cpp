#include "ResultLoader.h"
#include "ColumnStore.h"
#include "Connection.h"
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <sqlite3.h>
#include <thread>
#include <utility>

namespace {

// Rows read a batch at a time and then stored column by column: each row's
// cells written straight into their stores touch a cache line in every column
// at once and stall, where one column's run of cells streams.
class TReadBatch {
public:
    static constexpr int kRows = 512;
    explicit TReadBatch(int columns) : width(columns) {}
    bool Full() const { return rows == kRows; }
    int Rows() const { return rows; }

    // Each cell read through its value handle: the sqlite3_column_* calls
    // each find the cell again, which made a year of the ledger read a sixth
    // slower. Text and blob bytes are copied, as the next step frees them.
    void Take(sqlite3_stmt* h)
    {
        // Grown as rows come: most results are a few rows.
        if (size_t(rows + 1) * size_t(width) > cells.size())
            cells.resize(size_t(std::min(kRows, std::max(16, 2 * rows))) * size_t(width));
        TCell* row = cells.data() + size_t(rows) * size_t(width);
        for (int i = 0; i < width; ++i) {
            TCell& cell = row[i];
            sqlite3_value* v = sqlite3_column_value(h, i);
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER:
                cell.kind = TKind::Int;
                cell.value = sqlite3_value_int64(v);
                break;
            case SQLITE_FLOAT: {
                cell.kind = TKind::Real;
                const double d = sqlite3_value_double(v);
                std::memcpy(&cell.value, &d, sizeof d);
                break;
            }
            case SQLITE_TEXT: {
                cell.kind = TKind::Text;
                const void* text = sqlite3_value_text(v); // before its length, as the API asks
                TakeBytes(cell, text, sqlite3_value_bytes(v));
                break;
            }
            case SQLITE_BLOB: {
                cell.kind = TKind::Blob;
                const void* blob = sqlite3_value_blob(v);
                TakeBytes(cell, blob, sqlite3_value_bytes(v));
                break;
            }
            default:
                cell.kind = TKind::Null;
            }
        }
        ++rows;
    }

    void StoreInto(const std::vector<TColumnStore*>& stores) const
    {
        for (size_t i = 0; i < stores.size(); ++i)
            stores[i]->AppendCells(cells.data() + i, size_t(width), rows, bytes.data());
    }

    void Clear()
    {
        rows = 0;
        used = 0;
    }

private:
    using TCell = TColumnStore::TCell;
    using TKind = TColumnStore::TKind;

    void TakeBytes(TCell& cell, const void* data, int length)
    {
        if (used + size_t(length) > bytes.size())
            bytes.resize(std::max(2 * bytes.size(), used + size_t(length)));
        cell.length = length;
        cell.value = qint64(used);
        if (length > 0)
            std::memcpy(bytes.data() + used, data, size_t(length));
        used += size_t(length);
    }

    int width;
    int rows = 0;
    std::vector<TCell> cells;
    std::vector<char> bytes;
    size_t used = 0;
};

// Once a result outgrows one batch, its batches are stored by a second
// thread while this one steps the statement: storing the cells cost about
// half of what SQLite takes to read them. The batches go round a ring, so
// that the storing thread's pauses (fresh memory, a growing cache) do not
// hold up the reading. A small result never starts the thread nor fills
// more than one batch.
class TLoader {
public:
    TLoader(int columns, const std::vector<TColumnStore*>& targets) : width(columns), stores(targets)
    {
        batches.reserve(kRing); // never moved: the storing thread reads them in place
        batches.emplace_back(width);
    }

    ~TLoader() { Stop(); }

    int Load(TStatement& st)
    {
        sqlite3_stmt* h = st.Handle();
        while (st.Step()) {
            Filling().Take(h);
            if (Filling().Full())
                HandOver();
        }
        Stop();
        Filling().StoreInto(stores);
        return rows + Filling().Rows();
    }

private:
    static constexpr int kRing = 8;

    TReadBatch& Filling() { return batches[size_t(filling)]; }

    // Passes the full batch on and goes on with the next one round the ring
    // once the storing thread is done with it.
    void HandOver()
    {
        if (!worker.joinable()) {
            while (batches.size() < size_t(kRing))
                batches.emplace_back(width);
            worker = std::thread([this] { StoreHandedBatches(); });
        }
        rows += Filling().Rows();
        std::unique_lock lock(mutex);
        ++handed;
        turn.notify_all();
        turn.wait(lock, [this] { return handed < kRing; });
        RethrowStoringFault();
        filling = (filling + 1) % kRing;
        Filling().Clear();
    }

    // Stores the handed batches in the order they were filled; after a
    // fault it only gives them back.
    void StoreHandedBatches()
    {
        int next = 0; // the thread starts at the first hand-over, of the first batch
        bool failed = false;
        std::unique_lock lock(mutex);
        for (;;) {
            turn.wait(lock, [this] { return handed > 0 || done; });
            if (!handed)
                return;
            lock.unlock();
            std::exception_ptr error;
            try {
                if (!failed)
                    batches[size_t(next)].StoreInto(stores);
            } catch (...) {
                error = std::current_exception();
                failed = true;
            }
            next = (next + 1) % kRing;
            lock.lock();
            if (error)
                fault = error;
            --handed;
            turn.notify_all();
        }
    }

    // Waits for the storing thread to store what it was handed and ends it.
    void Stop()
    {
        if (!worker.joinable())
            return;
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        turn.notify_all();
        worker.join();
        if (!std::uncaught_exceptions())
            RethrowStoringFault();
    }

    void RethrowStoringFault()
    {
        if (fault)
            std::rethrow_exception(std::exchange(fault, nullptr));
    }

    const int width;
    const std::vector<TColumnStore*>& stores;
    std::vector<TReadBatch> batches;
    int filling = 0; // the batch being read into
    int rows = 0;    // in the batches handed on
    std::thread worker;
    std::mutex mutex;
    std::condition_variable turn;
    int handed = 0; // batches handed on and not yet stored
    bool done = false;
    std::exception_ptr fault;
};

} // namespace

int LoadRows(TStatement& statement, const std::vector<TColumnStore*>& stores)
{
    return TLoader(int(stores.size()), stores).Load(statement);
}
