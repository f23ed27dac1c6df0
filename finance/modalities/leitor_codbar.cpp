// The optical bar-code reader on the workstation's serial line: opened with the company's and the
// workstation's settings when the window shows, each code read typed into the bar-code edit of the page
// on show, the lamps and their captions following the line.
#include "finance/modalities/detalhe_titulo_modalidade.h"
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "framework/korva.h"
#include "platform/db/query.h"
#include "platform/serial/serial_port.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraLeitorCodBar() {
    try {
        if (ComPortLeitor->connected()) ComPortLeitor->close();
        Q_ParametroPerifericos->close();
        Q_ParametroPerifericos->paramByName("CODIGO_EMPRESA").setValue(EmpresaAtual().toInt());
        Q_ParametroPerifericos->paramByName("ESTACAO").setValue(NomeEstacao().toUpper());
        Q_ParametroPerifericos->open();
        if (Q_ParametroPerifericos->isEmpty()) return;
        const auto campo = [&](const char* c) -> db::Field& {
            return Q_ParametroPerifericos->fieldByName(c);
        };
        serial::Configuracao& cfg = ComPortLeitor->configuracao;
        cfg.porta = campo("PORTA_LEITOR").asString();
        serial::aplicaParametros(cfg, int(campo("BITS_SEGUNDOS_LEITOR").asInteger()),
                                 int(campo("BITS_DADOS_LEITOR").asInteger()), campo("BITS_PARADA_LEITOR").asFloat(),
                                 campo("PARIDADE_LEITOR").asString(), campo("CONTROLE_FLUXO_LEITOR").asString());
        ComPortLeitor->inicio.clear();
        ComPortLeitor->fim = "\r\n";
        ComPortLeitor->open();
    } catch (const std::exception&) {
        ui::showMessage(
            QString::fromUtf8(
                "Problemas ao abrir conexão com o leitor de CodBar!\nVerifique as suas configurações no "
                "cadastro de parâmetros ou no botão \"Leitor\" desta Tela!"),
            ui::MessageKind::Error);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(const QString& texto) {
    if (!MainTable || !row().active()) return;
    // A code read while the window is not shown belongs to no row.
    if (!isVisible()) return;
    const int banco = bancoModalidade();
    const QString codigo = texto.trimmed();
    if (modalidade() == "11") {
        const char* conta = banco == 33   ? "edtCodBarraSantanderCtaTriComCodigoBarra"
                            : banco == 41 ? "EdtCodBarraBanrisulCtaTriComCodigoBarra"
                            : banco == 237 && leiaute_pagfor == "CNAB 240"
                                ? "edtCodBarraBradescoCtaTriComCodigoBarra"
                            : banco == 637 ? "EdtCodBarraSofisaCtaTriComCodigoBarra"
                            : banco == 748 ? "EdtCodBarraSicrediCtaTriComCodigoBarra"
                            : banco == 756 ? "EdtCodBarraSicoobCtaTriComCodigoBarra"
                                           : nullptr;
        if (conta) {
            controle<ui::Edit>(conta)->setText(codigo);
            return;
        }
    }
    if (ui::Edit* e = editCodBarPagina(banco)) {
        e->setText(codigo);
        return;
    }
    ui::showMessage(QString::fromUtf8("Atenção!\nInforme o Banco da Modalidade para Ler o Codbar!"),
                    ui::MessageKind::Error);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick() {
    try {
        if (ComPortLeitor->connected()) ComPortLeitor->close();
        ComPortLeitor->setupDialog();
        if (!ComPortLeitor->connected()) ComPortLeitor->open();
    } catch (const std::exception&) {
        // The set-up button never stops the window: a port that does not open leaves the reader off.
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LeitorConectado(bool ligado) {
    static const char* legendas[] = {"lblCodBarBrd",
                                     "lblCodBarHSBC",
                                     "lblCodBarBrasil",
                                     "lblCodBarraReal",
                                     "lblCodBarraUnb",
                                     "lblCodBarraCtb",
                                     "lblCodBarraItau",
                                     "lblCodBarraSantander",
                                     "Label269",
                                     "Label235",
                                     "Label263",
                                     "LblCodBarSicoob",
                                     "LblCodBarCtoSicoob",
                                     "lblSofisaLeitorCodBarraDesativado",
                                     "lblBanrisulLeitorCodBarraDesativado",
                                     "lblSafraLeitorCodBarraDesativado",
                                     "Lbl_CodBarSicredi",
                                     "LblCodBarCtoSicredi"};
    static const char* lampadas[] = {"ComLed1",  "ComLed2",       "ComLed3",         "ComLed4",  "ComLed5",
                                     "ComLed6",  "ComLed7",       "ComLed8",         "ComLed11", "ComLed9",
                                     "ComLed10", "ComLedSicoob",  "ComLedCtoSicoob", "ComLed12", "ComLed13",
                                     "ComLed14", "ComLedSicredi", "ComLedCtoSicredi"};
    for (const char* l : legendas)
        if (auto* w = findChild<ui::Label*>(l))
            w->setCaption(ligado ? "Leitor CodBar ativado" : "Leitor CodBar desativado");
    for (const char* l : lampadas)
        if (auto* w = findChild<ui::Label*>(l)) w->setFontStyle(ligado ? Qt::green : Qt::darkGreen);
}
