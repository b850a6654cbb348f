// Tests of the cable component's shared procedures: field values as text in the user's notation, the
// decimal separator, and commands that fail quietly.
#include "LintaroTestSupport.h"

#include "shared/modVktLintaro.h"

using namespace lintarotest;

TEST(ModVktLintaro, FieldValueStringInTheUsersNotation)
{
    struct Fall {
        QVariant wert;
        const char* text;
    };
    const Fall faelle[] = {
        {QVariant(), ""},
        {QVariant(QMetaType(QMetaType::Double)), ""},
        {QVariant(1.5), "1,5"},
        {QVariant(0.0754), "0,0754"},
        {QVariant(240.0), "240"},
        {QVariant(qlonglong(30)), "30"},
        {QVariant(QStringLiteral("NYM-J 3x")), "NYM-J 3x"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FieldValueString(f.wert), QString::fromUtf8(f.text)) << f.wert.toString().toStdString();
    // The expected texts above depend on the decimal separator being a comma.
    EXPECT_EQ(SysDezimalTrenner(), QChar(','));
}

TEST(ModVktLintaro, ACommandThatFailsGivesNoRecordset)
{
    Komponente k;
    kp::ado::Command cmd;
    // The command runs on the component's own catalogue connection.
    cmd.ActiveConnection = k->KabelConn();
    cmd.CommandText = QStringLiteral("VIEW_Gibtesnicht");
    // A stored query that does not exist gives an empty pointer, not a recordset.
    EXPECT_FALSE(ADO_GetFromCmd_Recordset(cmd, adCmdStoredProc));
    cmd.CommandText = QStringLiteral("VIEW_Bauarten; DROP TABLE Bauart");
    EXPECT_FALSE(ADO_GetFromCmd_Recordset(cmd, adCmdStoredProc)) << "a stored query is called by its name only";
    cmd.CommandText = QStringLiteral("SELECT * FROM Bauart WHERE BauartID = ?");
    // The parameter is bound positionally to the single ?.
    cmd.Parameters = {QStringLiteral("NYM-J 3x")};
    auto rs = ADO_GetFromCmd_Recordset(cmd, adCmdText);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 1);
    // Without a connection, the same command gives no recordset.
    cmd.ActiveConnection.reset();
    EXPECT_FALSE(ADO_GetFromCmd_Recordset(cmd, adCmdText));
}
