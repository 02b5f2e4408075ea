#pragma once
#include "ScriptedGateway.h"
#include "TestHome.h"
#include "payment/GatewayTransport.h"
#include <QStringList>

// A test home logged in as a merchant, with the test's own gateway, whose
// certificate is trusted through the CA-file setting.
class TGatewayTest : public TTestHome {
protected:
    void SetUp() override;

    // jxc.ini naming the test's gateway and its CA file, as the payment window reads them.
    void WriteGatewayIni();
    // Every row of the payment log as "err_msg|service|total_fee|gl_djh|trade_type".
    QStringList Rows();
    void ExpectTempFolderEmpty();

    TScriptedGateway gateway;
    TGatewaySettings settings;
};
