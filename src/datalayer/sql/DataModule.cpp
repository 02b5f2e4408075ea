#include "DataModule.h"
#include "Seat.h"
#include "AppPaths.h"
#include "DbError.h"
#include "DbFileCheck.h"
#include "HomeTemporaries.h"
#include "Prompt.h"
#include "Schema.h"
#include "SetLog.h"
#include <QFileInfo>
#include <QLatin1String>
#include <cstdlib>

TF_DataModule* F_DataModule = nullptr;

namespace {

// A link another user left in the home in place of the set or the catalogue
// (or of their logs, or of the data folder) is refused before anything looks
// at what it points to.
void RefuseNotPlainFiles()
{
    for (const QString& name : {AppPaths::kDefaultDbName, AppPaths::kCatalogDbName})
        if (const QString refusal = NotPlainFileRefusal(AppPaths::DataFile(name)); !refusal.isEmpty())
            throw EDbError(refusal);
}

// A set or catalogue cut short or not a database at all is never opened, so
// nothing is written into it.
void RefuseDamagedFile(const QString& name)
{
    const QString path = AppPaths::DataFile(name);
    if (ProbeDatabaseFile(path) == TDbFileState::NotADatabase)
        throw EDbError(QStringLiteral("'%1': file is not a database").arg(path));
}

// What a program killed in the middle of a copy or a replacement left in the
// folders the program writes goes before anything is made there.
void RemoveAbandonedTemporaries()
{
    for (const char* folder : {"", "data", "Layout", "report", "picture"})
        HomeFiles::RemoveAbandonedTemporaries(AppPaths::File(QString::fromLatin1(folder)));
}

// The default set missing beside its catalogue was there before (the first
// start makes both): a deleted file or a cut replacement, whose books may sit
// in a copy beside it. An empty set takes its place only when the operator
// asks for one, never while such a copy is there.
void RefuseLostSet()
{
    const QString set = AppPaths::DataFile(AppPaths::kDefaultDbName);
    if (QFileInfo::exists(set) || !QFileInfo::exists(AppPaths::DataFile(AppPaths::kCatalogDbName)))
        return;
    if (LeftoverCopies(set).isEmpty()
        && AskYesNo(QStringLiteral("数据库文件 ") + AppPaths::kDefaultDbName
                    + QStringLiteral(" 不存在，帐套中的数据无法读取。\r\n\r\n要新建一个空帐套吗？")))
        return;
    throw EDbError(QStringLiteral("Could not find file '%1'.").arg(set));
}

// An exit unwinds nothing: the data module that stands closes its sets in an
// exit handler, so the last program on a set leaves it whole in its file
// however the process goes (the handler's end below, Qt's own exit on a lost
// display). Once the program has closed them itself there is no data module.
void CloseStandingSets()
{
    if (F_DataModule)
        F_DataModule->CloseConnections();
}

// Registered after the connections were first opened, the exit handler runs
// before Qt's clean-up of what a connection's close still uses.
void CloseSetsAtExit() { [[maybe_unused]] static const int registered = std::atexit(CloseStandingSets); }

// Taken at the start, so that no statement of the set waits on a lock file
// (SQL reads the seat), and what another user left in a seat's place is said once.
void TakeTheSeat()
{
    for (const QString& refusal : SeatRefusals())
        ShowMsg(refusal + QStringLiteral("。请查明原因并删除它。"));
}

std::function<void()> terminator = [] { std::exit(1); };
TF_DataModule::TExcelLoader excelLoader;

const QStringList kQueryNames = {
    "QueryTmp", "QueryTmp2", "QueryXtzt", "ADOQueryGoodsClass", "ADOQueryGoodsClass2", "Q_Ggxh", "Q_Color", "Q_Dw",
    "QuerySelect", "QueryGoodsFilter", "Q_Goods", "Q_GoodsPrin", "Q_GoodsClass", "Q_Importchk", "Q_Import", "Q_Excel",
    "Q_ImportData", "Q_GhsType", "Q_Zone", "Q_Ghsxx", "Q_Khtype", "Q_Khxx", "Q_Admin", "Q_Goods1", "Q_Goods2", "Q_Jhsp",
    "Q_GoodsJh", "Q_Tempspxf", "Q_Shdj", "Q_Shsp", "Q_Thsp", "Q_GoodsTh", "Q_GoodsHZ", "Q_GoodsList", "Q_Thd", "Q_Thsp2",
    "Q_GoodsListTh", "Q_Log", "Q_Nzjs", "Q_Role", "Q_Dept", "QueryTmpZT", "Q_Kcbj", "Q_Hjxx", "Q_Plxx", "Q_Ysk",
    "Q_Yskhz", "Q_Yskdj", "Q_JhLs", "Q_Scrksp", "Q_Scrkspwsh", "Q_Scrkdwsh", "Q_GhsDJ", "Q_Scrk11", "Q_Scrk12",
    "Q_Scrk21", "Q_Scrk22", "Q_Scrk3", "Q_Bmlysp", "Q_BmlyDjb", "Q_BmlyDjb2", "Q_BmlyHzb", "Q_BmlyHzb2", "Q_BmlyMxb",
    "Q_Lsxssp", "Q_Xsth", "Q_GoodsXs", "Q_GoodsKhHZ", "Q_GoodsXsth", "Q_Xsthd", "Q_Xsth2", "Q_GCSpxs",
    "Q_GoodsClassXsth", "Q_XsLs", "Q_KhDj", "Q_KhDjList", "Q_GXsHZ", "Q_GList", "Q_GList2", "Q_Rktj", "Q_Kcpdsp",
    "Q_Kcpd", "Q_Kcpdsp2", "Q_Kcpdcx", "Q_Kcpdcx1", "Q_Kcpdcx2", "Q_Kcpdhzb", "Q_Kcpdhzb1", "Q_GClass5", "Q_Kccx", "Q_Kccx_Mx", "Q_Jxcmx",
    "Q_Jxchz", "Q_Goods3", "Q_JhImport", "Q_Khbj", "Q_GhsQk", "Q_Tm", "Q_Goods8", "Q_Mltj", "Q_Fhtj", "Q_User",
    "Q_Ckxx", "Q_GhsDjFk", "Q_Kccx1", "Q_Kccx2", "Q_KccxMx1", "Q_KccxMx2", "Q_Kcdbsh", "Q_Kcdbsh2", "Q_Dbsp",
    "Q_DbGoods1", "Q_DbGoods2", "Q_GClass", "Q_Spxf", "Q_Dbdjb", "Q_Dbdjb1", "Q_Dbhzb", "Q_Dbhzb1", "Q_Dbmxb",
    "Q_Kcsp", "Q_GoodsPrice", "Q_Plan4", "Q_Plan5", "Q_Plan6", "Q_Plan7", "Q_Plan2", "Q_Plan3", "Q_Plansh",
    "Q_Plansh2", "Q_Planlb", "Q_Plan1", "Q_Spxf5", "Q_Cppl", "Q_Scjgdlb", "Q_Scjgdwsh", "Q_Scjgdwshlb", "Q_Scjgd1",
    "Q_Scjgd2", "Q_Scjgd3", "Q_Scjgd4", "Q_Scjgd5", "Q_Scjgd6", "Q_Scjgd7", "Q_Dhxsd", "Q_DhxsMxb", "Q_Cpbm1",
    "Q_Cpbm2", "Q_Cpbm3", "Q_Cpbm4", "Q_Cptj", "Q_CpplKc", "Q_Bmlycx1", "Q_Bmlycx2", "Q_Xstj6", "Q_Xstj4", "Q_Xstj3",
    "Q_Xstj2", "Q_Xstj", "Q_Xstj1", "Q_Xstj5", "Q_GoodsRemind", "Q_BsbyList2", "Q_BsbyList3", "Q_Bsbysh",
    "Q_Bsbysh2", "Q_Bsby", "Q_Spxf2", "Q_GList8", "Q_GList9", "Q_GClass2", "Q_Bsby1", "Q_BsbyList", "Q_BsbyHzb",
    "Q_Xjyh2", "Q_Sjtx1", "Q_GClassA", "Q_Jhsp2", "Q_Djcx1", "Q_Djcx2",
};

const std::map<QString, QString> kDesignSql = {
    {"QueryXtzt", "select * from jxc_xtzt order by id "},
    {"Q_Excel", "select * from \"ddd$\" where 1>2"},
    {"Q_Admin", "select a.*,b.r_name from jxc_admin a,jxc_role b where a.r_sn=b.r_sn order by a.id"},
    {"Q_Role", "select * from jxc_role order by id"},
    {"Q_Log", "select * from jxc_log order by id desc"},
    {"Q_User", "select * from jxc_user where u_name<>'' order by id"},
    {"Q_Khxx", "select a.*,b.kt_name as ktname from jxc_khxx a,jxc_khtype b where a.kt_sn=b.kt_sn order by a.id"},
    {"Q_Ghsxx", "select * from jxc_ghsxx where ghs_forbid=0  order by id"},
    {"Q_Dept", "select * from jxc_dept order by id"},
    {"Q_GoodsPrin", "select a.*,b.g_name from jxc_dhzp a,jxc_goods b where a.g_sn=b.g_sn"},
    {"Q_Tempspxf", "select b.g_name,b.dw_name,a.*,a.ts_dj*a.ts_dzl as g_sj from jxc_tempspxf a,jxc_goods b "
                   "where a.g_sn=b.g_sn order by a.id desc"},
};

} // namespace

TF_DataModule::TF_DataModule(QObject* parent) : QObject(parent)
{
    // Nothing is made or opened in a data folder on a network file system.
    if (const QString set = AppPaths::DataFile(AppPaths::kDefaultDbName); OnNetworkShare(set))
        throw EDbError(NetworkShareRefusal(set));
    RefuseNotPlainFiles();
    RemoveAbandonedTemporaries();
    RefuseLostSet();
    Schema::EnsureDefaultFiles();
    RefuseDamagedFile(AppPaths::kCatalogDbName);
    RefuseDamagedFile(AppPaths::kDefaultDbName);
    ADOConn.Open(AppPaths::DataFile(AppPaths::kDefaultDbName));
    // The login reads the account sets from the catalogue: a catalogue that
    // cannot be read stops the program here, with its name, not at the login.
    ADOConnZT.Open(AppPaths::DataFile(AppPaths::kCatalogDbName));
    ADOConnZT.Exec(QStringLiteral("select count(*) from jxc_xtzt"));
    ADOConnZT.Close();
    F_DataModule = this;
    CloseSetsAtExit();
    TellOfKeptLogs(ADOConn.Path());
    TakeTheSeat();
}


void TellOfKeptLogs(const QString& setPath)
{
    if (const QString text = KeptLogsText(setPath); !text.isEmpty())
        ShowMsg(text);
}

TF_DataModule::~TF_DataModule()
{
    queries.clear();
    if (F_DataModule == this) {
        F_DataModule = nullptr;
        LeaveSeat();
    }
}

void TF_DataModule::CloseConnections()
{
    queries.clear();
    ADOConn.Close();
    ADOConnZT.Close();
    XLSConn.Close();
}

const QStringList& TF_DataModule::QueryNames() { return kQueryNames; }

QString TF_DataModule::DesignSql(const QString& name)
{
    const auto it = kDesignSql.find(name);
    return it == kDesignSql.end() ? QString() : it->second;
}

TConnection& TF_DataModule::ConnectionOf(const QString& name)
{
    if (name == QLatin1String("QueryTmpZT") || name == QLatin1String("QueryXtzt"))
        return ADOConnZT;
    if (name == QLatin1String("Q_Excel"))
        return XLSConn;
    return ADOConn;
}

TQuery& TF_DataModule::Q(const QString& name)
{
    if (auto it = queries.find(name); it != queries.end())
        return *it->second;
    if (!kQueryNames.contains(name))
        throw EDbError(QStringLiteral("Unknown query %1").arg(name));
    auto q = std::make_unique<TQuery>(name, &ConnectionOf(name), this);
    q->SetSql(DesignSql(name));
    return *queries.emplace(name, std::move(q)).first->second;
}

void TF_DataModule::SetExcelLoader(TExcelLoader loader) { excelLoader = std::move(loader); }

void TF_DataModule::LoadExcelFile(const QString& path)
{
    excelPath = path;
    excelReader = TExcelReader::None;
    if (!excelLoader)
        throw EDbError(QStringLiteral("no spreadsheet reader installed"));
    XLSConn.OpenMemory();
    try {
        excelReader = excelLoader(XLSConn, path);
    } catch (...) {
        XLSConn.Close();
        throw;
    }
}

void TF_DataModule::ApplicationEvents1Exception(const QString& message) { HandleAppException(message); }

void SetAppTerminator(std::function<void()> t) { terminator = std::move(t); }

void HandleAppException(const QString& message)
{
    // The data module stands once the start is over.
    const bool starting = F_DataModule == nullptr;
    const QString dataFolder = AppPaths::DataFile(QString());
    const auto say = [starting](const QString& text) {
        ShowMsg(text);
        if (starting)
            terminator();
    };
    if (const QString full = DiskFullText(message, dataFolder, starting); !full.isEmpty())
        return say(full);
    if (const QString share = NetworkShareText(message, dataFolder, starting); !share.isEmpty())
        return say(share);
    if (const QString foreign = ForeignLogText(message, starting); !foreign.isEmpty())
        return say(foreign);
    if (const QString link = DataFolderLinkText(message, dataFolder, starting); !link.isEmpty())
        return say(link);
    if (const QString notPlain = NotPlainFileText(message, starting); !notPlain.isEmpty())
        return say(notPlain);
    if (const QString readOnly = ReadOnlyFileText(message, starting); !readOnly.isEmpty())
        return say(readOnly);
    // File names here tell case apart: a message is shown, and a file found in it, as it is.
    for (const QString& name : {AppPaths::kDefaultDbName, AppPaths::kCatalogDbName}) {
        if (message.contains(name)) {
            const QString path = AppPaths::DataFile(name);
            ShowMsg(StartFailureText(ProbeDatabaseFile(path), name, name == AppPaths::kCatalogDbName, LeftoverCopies(path)));
            terminator();
            return;
        }
    }
    if (const QString readOnly = ReadOnlyFolderText(message, dataFolder, starting); !readOnly.isEmpty())
        return say(readOnly);
    ShowMsg(message);
}
