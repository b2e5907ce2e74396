// The settings window's loading, save and commands.
#include "admin/ChavesIni.h"
#include "admin/ConfiguraSistema.h"
#include "janelas/AlteraConferindo.h"
#include "janelas/Mensagens.h"
#include "admin/TesteConexao.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/CaixaConferida.h"
#include "shell/ConfiguracaoEmpresa.h"
#include "shell/EstacaoLocal.h"
#include "shell/Funcoes.h"
#include "shell/ImagemPrincipal.h"
#include "shell/MenuLateral.h"
#include "nucleo/Sessao.h"
#include "menuctl/VerticalMenu.h"
#include "nucleo/Confere.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "platform/Cores.h"
#include "platform/Jpeg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include "admin/EspacoNomes.h"

namespace admin {


namespace {

// Heads every message box that refuses or fails a save, both in ConfereValores and in GravaBanco.
const QString TituloGravacao = QStringLiteral("Erro gravação ,Informe o erro ao suporte.");
const QString TituloConexao = QStringLiteral("Erro ao na conexão do Banco de Dados,Informe o erro ao suporte.");
const QString Asteriscos = QString(63, QLatin1Char('*'));
const QString Quebra = QStringLiteral("\r\n");

// The server's help names its own program folder: the folder to share.
QString AjudaServidor(const QString& pastaPrograma)
{
    // The path is cleaned first, since a trailing slash would leave dirName() empty. The parent is
    // taken on a copy, so both names stay at hand: "C:/Apps/Norvat/" gives "Norvat" as the folder
    // to share and "C:/Apps" as where to find it.
    const QDir pasta(QDir::cleanPath(pastaPrograma));
    QDir acima = pasta;
    acima.cdUp();
    return Asteriscos + Quebra + QStringLiteral("Se a opção for --->> SERVIDOR,") + Quebra
         + QStringLiteral(" Este será o computador principal,os demais se conectarão a ele.") + Quebra
         + QStringLiteral("Digite o que esta escrito abaixo,nos computadores que estão na rede,para que eles,se conecte a este.")
         + Quebra + QStringLiteral("...Atenção,digite da mesma forma que está escrita...") + Quebra + Quebra
         + QStringLiteral("Compartilhe a pasta %1 em modo completo.").arg(pasta.dirName()) + Quebra
         + QStringLiteral("ela se encontra na pasta,%1.").arg(acima.path());
}

QString AjudaEstacao()
{
    return Asteriscos + Quebra + QStringLiteral("Se a opção for ---> Estação de Trabalho,") + Quebra
         + QStringLiteral(" Este computador se conecta ao servidor(Principal),") + Quebra + Quebra
         + QStringLiteral("Digite o caminho do servidor,") + Quebra
         + QStringLiteral("Atenção,digite da mesma forma que está escrita no SERVIDOR") + Quebra + Quebra;
}

// Holds the one replaceable colour picker. It is built on the first call and starts empty, and
// EscolheCor takes an empty picker to mean the normal dialog.
EscolhaCor& Escolha()
{
    static EscolhaCor escolha;
    return escolha;
}

// The dialog returns an invalid colour when it is cancelled. That becomes an empty result, so a
// cancel cannot be mistaken for a chosen black.
std::optional<QColor> EscolheNoDialogo(const QColor& inicial)
{
    const QColor c = QColorDialog::getColor(inicial, nullptr, QStringLiteral("Cor"));
    if (!c.isValid())
        return std::nullopt;
    return c;
}

// The flag has three states: true, false and not yet known. Comparing with true makes the unknown
// state count as not connected.
bool Conectado(const Sessao& sessao)
{
    return sessao.local.conectado == true;
}

// The spelling for the radio button keys in the ini file, which MostraChavesIni reads back through
// ConverteBooleano. Check boxes use UmZero instead, so the two are not interchangeable.
QString SimNaoTexto(bool v)
{
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

// The spelling for the check box keys in the ini file, read back through LeCaixaIni.
QString UmZero(bool v)
{
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

// Writes the edit line instead of selecting an item, so a stored value that is not in the list
// still shows. This has an effect only on an editable combo.
void PoeTextoCombo(QComboBox* c, const QString& texto)
{
    c->setEditText(texto);
}

} // namespace

// Replaces the picker for the whole program, not for one window. Passing an empty one brings the
// colour dialog back.
void DefineEscolhaCor(EscolhaCor escolha)
{
    Escolha() = std::move(escolha);
}

// Returns the single settings window, creating it when needed. Whether it is new must be asked
// before Janela is called, because afterwards it is loaded in either case. Form_Load runs only for
// a new window, so calling this again keeps what the user has typed.
ConfiguraSistema* ConfiguraSistema::Exibe(Sessao& sessao)
{
    const bool nova = !Carregada<ConfiguraSistema>();
    ConfiguraSistema* janela = Janela<ConfiguraSistema>(sessao);
    Janelas::Mostra(janela);
    if (nova)
        janela->Form_Load();
    return janela;
}

// Fills a new window. The boxes are cleared first, so that without a connection the window stays
// blank and offers the restore button. With one, the settings are shown before the three catalogue
// lists are loaded.
void ConfiguraSistema::Form_Load()
{
    AplicaCores();
    CarregaLogo();
    CarregaImagemImprimir();
    LimpaCampos();
    if (!Conectado(sessao_)) {
        Botao[Botoes::RestaurarBanco]->setVisible(true);
        return;
    }
    MostraConfiguracao();
    CarregaTipos();
    CarregaMarcas();
    CarregaServicos();
}

void ConfiguraSistema::AplicaCores()
{
    // The namespace is spelled out because the plain name would find this method itself, which
    // takes no arguments.
    shell::AplicaCores(sessao_, this);
}

// Empties the boxes with preenchendo_ set, so that clearing them does not count as an edit by the
// user and turn the exit button into a cancel button.
void ConfiguraSistema::LimpaCampos()
{
    preenchendo_ = true;
    for (QLineEdit* c : Text1)
        c->clear();
    for (QPlainTextEdit* c : Text2)
        c->clear();
    for (QLineEdit* c : Text15)
        c->clear();
    for (QComboBox* c : ComboQTD)
        c->setEditText({});
    for (QLineEdit* c : Text6)
        c->clear();
    Text7->clear();
    for (QLineEdit* c : Text16)
        c->clear();
    Text9->clear();
    TxtImagem->clear();
    TxtOS->clear();
    TxtOsFabrica->clear();
    preenchendo_ = false;
    AtvOs->setChecked(false);
    AtvOsFabrica->setChecked(false);
}

// Notes an edit by the user. Code that fills the boxes sets preenchendo_ around its writes, and
// without that guard each load would look like an edit. Calling it repeatedly does no harm, as it
// only sets the same mode again.
void ConfiguraSistema::MarcaAlteracao()
{
    if (preenchendo_)
        return;
    PoeModoSaida(ModoSaida::Cancela);
}

// One button both cancels and closes. SaiCancela decides by modoSaida_, not by the caption, so the
// mode and the texts must change together, here and nowhere else.
void ConfiguraSistema::PoeModoSaida(ModoSaida modo)
{
    modoSaida_ = modo;
    if (modo == ModoSaida::Cancela) {
        Botao[Botoes::Sair]->setText(QStringLiteral("&Cancelar"));
        Botao[Botoes::Sair]->setToolTip(QStringLiteral("Cancela a alteração"));
    } else {
        Botao[Botoes::Sair]->setText(QStringLiteral("Sa&ir"));
        Botao[Botoes::Sair]->setToolTip(QStringLiteral("Fecha formulário"));
    }
}

// Reloads everything from its source: the company row, then the ini keys, then the network mode.
// It also serves as the undo for unsaved edits, since each box is written again.
void ConfiguraSistema::MostraConfiguracao()
{
    if (Conectado(sessao_)) {
        Botao[Botoes::RestaurarBanco]->setVisible(false);
        // The old row is dropped before reading. If the read fails, linha_ stays empty and
        // GravaBanco refuses to save, instead of comparing against a stale row.
        linha_.reset();
        bool lido = false;
        if (conexao_.Conecta(sessao_)) {
            try {
                linha_ = EmpresaDados(conexao_.banco()).Le();
                lido = true;
            } catch (const ErroBanco&) {
                lido = false;
            }
        }
        if (lido) {
            // A table without a row shows the defaults, and its switches are off.
            MostraEmpresa(linha_ ? &*linha_ : nullptr);
            // Must follow MostraEmpresa, because the switches are copied from the boxes and not
            // from the row.
            CopiaChaves();
        }
        // A row that could not be read leaves the boxes and the program-wide
        // switches as they were.
    }
    MostraChavesIni();
    // Must come after MostraEmpresa, which may have put a new picture folder in the session; the
    // network mode shows that folder.
    MostraModoRede();
    Text7->setText(QStringLiteral("Ip local : ") + EnderecoLocal());
    LocalDoBanco->setText(QStringLiteral("Banco de dados: ") + DescricaoLocalBanco(sessao_.local.caminhoBanco));
    // A reload also closes a service or defect entry left open.
    Frame[Quadros::EntradaServico]->hide();
    Frame[Quadros::EntradaDefeito]->hide();
}

// Puts a company row in the boxes. A null pointer stands for a table without a row: each text then
// takes the default given here and each switch is off. The empty static row only gives the
// reference something to bind to; the lambdas test the pointer before reading it.
void ConfiguraSistema::MostraEmpresa(const LinhaEmpresa* l)
{
    static const LinhaEmpresa vazia;
    const LinhaEmpresa& r = l ? *l : vazia;
    const auto texto = [&](const char* col, const QString& padrao = {}) {
        return l ? r.Texto(QString::fromLatin1(col), padrao) : padrao;
    };
    const auto ligado = [&](const char* col) { return l && r.Ligado(QString::fromLatin1(col)); };
    preenchendo_ = true;
    const char* empresa[12] = {"NomeEmpresa", "EnderecoEmpresa", "Site",      "Telefone",   "EmailSac", "TelSAC",
                               "EmailSuporte", "TelSuporte",     "EmailVendas", "TelVendas", "CpfCnpj", "IE"};
    for (int i = 0; i < 12; ++i)
        Text1[i]->setText(texto(empresa[i]));
    // The loop above has just written this number as it is stored. This second write replaces it
    // with the form meant for display, and ValoresDaJanela takes the bare characters again before
    // saving.
    Text1[Caixas::CpfCnpj]->setText(MostraCpfCnpjEmpresa(texto("CpfCnpj")));
    PoeTextoCaixa(Text2[TextosImpressos::MensagemEntrada], texto("MensagemEntrada"));
    PoeTextoCaixa(Text2[TextosImpressos::MensagemSaida], texto("MensagemSaida"));
    PoeTextoCaixa(Text2[TextosImpressos::MensagemVenda], texto("MensagemVenda"));
    Text9->clear(); // the sale password is never shown
    PoeTextoCombo(ComboDia, texto("DiaAviso", DiasPadrao));
    const QString menu = texto("DefineMenu", MenuPadrao);
    // findText gives -1 for a stored menu that is no longer in the list, and then the default
    // entry is selected.
    const int indiceMenu = CMenu->findText(menu);
    if (indiceMenu >= 0)
        CMenu->setCurrentIndex(indiceMenu);
    else
        CMenu->setCurrentIndex(CMenu->findText(MenuPadrao));
    // The first two characters of the stored text are the menu group. "05 Vendas" gives "05" and
    // group 5, while a text that does not begin with a number fails the conversion and leaves the
    // side menu as it is.
    sessao_.empresa.DefineMenu = menu.left(2);
    bool ok = false;
    const int grupo = sessao_.empresa.DefineMenu.toInt(&ok);
    if (ok)
        if (MenuLateral* m = SeCarregada<MenuLateral>())
            m->Lystra->setMenuCur(grupo);
    TxtOS->setText(texto("CodOs", ContadorMostrado));
    TxtOsFabrica->setText(texto("CodOsfabrica", ContadorMostrado));
    preenchendo_ = false;
    AtvOs->setChecked(ligado("AtivaOs"));
    AtvOsFabrica->setChecked(ligado("AtivaOsFabrica"));
    preenchendo_ = true;
    for (int i = 0; i < 7; ++i) {
        const LinhaCabecalho& c = CabecalhoEmpresa(i);
        Check1[i]->setChecked(ligado(c.imprime));
        Check1[MarcasEmpresa::NegritoNome + i]->setChecked(ligado(c.negrito));
        PoeTextoCombo(Tamanho[i], texto(c.tamanho, QString::fromLatin1(c.tamanhoPadrao)));
    }
    // A null column keeps the folder already in the session instead of blanking it.
    if (l && !r.Valor(QStringLiteral("PastaImagem")).isNull())
        sessao_.empresa.PastaImagem = r.Texto(QStringLiteral("PastaImagem"));
    Check2[MarcasMensagem::ImprimeMensagemEntrada]->setChecked(ligado("ImpriMenEntrada"));
    Check2[MarcasMensagem::ImprimeMensagemSaida]->setChecked(ligado("ImpriMenSaida"));
    Check2[MarcasMensagem::ImprimeMensagemVenda]->setChecked(ligado("ImpriMenVendas"));
    Check4[MarcasCaixa::EnviarOsSaida]->setChecked(ligado("OsCaixa"));
    Check4[MarcasCaixa::LetrasMaiusculas]->setChecked(ligado("TipoLetra"));
    Check4[MarcasCaixa::UsuarioDefineMenu]->setChecked(ligado("Menuusuario"));
    Check4[MarcasCaixa::NovoAbrePesquisa]->setChecked(ligado("OSAbrePesquisa"));
    Check4[MarcasCaixa::AbreCadastroCompleto]->setChecked(ligado("OSAbreCompleta"));
    Check5->setChecked(ligado("PorcentSN"));
    Check6[MarcasNota::DadosNotaFiscal]->setChecked(ligado("DadoNota"));
    Check7->setChecked(ligado("AtivaSer"));
    Check8->setChecked(ligado("AtivaDef"));
    preenchendo_ = false;
}

// Makes the shown switches the ones the whole program uses. It reads the boxes, so call it only
// after they were filled from a row that was read; otherwise cleared boxes would turn the switches
// off.
void ConfiguraSistema::CopiaChaves()
{
    sessao_.empresa.AtivaOs = AtvOs->isChecked();
    sessao_.empresa.AtivaOsFabrica = AtvOsFabrica->isChecked();
    sessao_.empresa.OsCaixa = Check4[MarcasCaixa::EnviarOsSaida]->isChecked();
    sessao_.empresa.TipoLetra = Check4[MarcasCaixa::LetrasMaiusculas]->isChecked();
    sessao_.empresa.Menuusuario = Check4[MarcasCaixa::UsuarioDefineMenu]->isChecked();
    sessao_.empresa.OSAbrePesquisa = Check4[MarcasCaixa::NovoAbrePesquisa]->isChecked();
    sessao_.empresa.OSAbreCompleta = Check4[MarcasCaixa::AbreCadastroCompleto]->isChecked();
    sessao_.empresa.PorcentSN = Check5->isChecked();
    sessao_.empresa.DadoNota = Check6[MarcasNota::DadosNotaFiscal]->isChecked();
    sessao_.empresa.AtivaSer = Check7->isChecked();
    sessao_.empresa.AtivaDef = Check8->isChecked();
}

// Shows the settings kept in this computer's ini file. ChavesDaJanela writes the same key names
// from the same boxes, so a key or an array order changed here must be changed there too.
void ConfiguraSistema::MostraChavesIni()
{
    const QHash<QString, QString> v = LeChavesImpressao(ArquivoIni());
    preenchendo_ = true;
    const char* copias[4] = {"NOsEntrada", "NOsSaida", "Venda", "Visita"};
    for (int i = 0; i < 4; ++i)
        PoeTextoCombo(ComboQTD[i], v.value(QString::fromLatin1(copias[i])));
    // A key that gives no value leaves the box as it was, instead of clearing it.
    const auto caixa = [&](QCheckBox* c, const char* chave) {
        if (const auto b = LeCaixaIni(v.value(QString::fromLatin1(chave))))
            c->setChecked(*b);
    };
    // Only a true value acts. Checking one button releases the others of its exclusive group, so
    // false and missing keys need no action, and a group without a true key keeps its selection.
    const auto opcao = [&](QRadioButton* o, const char* chave) {
        const auto b = ConverteBooleano(v.value(QString::fromLatin1(chave)));
        if (b && *b)
            o->setChecked(true);
    };
    const char* automaticos[6] = {"AutoEntrada", "AutoSaida", "AutoVenda", "Autoimpressora", "AutoLinha", "AutoVisita"};
    for (int i = 0; i < 6; ++i)
        caixa(Check3[i], automaticos[i]);
    caixa(Check4[MarcasCaixa::PontoDeVenda], "PontoVenda");
    caixa(Check1[MarcasEmpresa::ImprimeImagem], "FotoImp");
    const char* modelos[4] = {"OrdemEntrada", "OrdemSaida", "OrdemOrcamento", "OrdemDevolucao"};
    for (int i = 0; i < 4; ++i)
        Text15[i]->setText(v.value(QString::fromLatin1(modelos[i])));
    opcao(Option3[ModosImpressao::ImpressaoPadrao], "ImprimePadrao");
    opcao(Option3[ModosImpressao::ImpressaoWord], "ImprimeWord");
    QRadioButton** grupos[4] = {Option4, Option5, Option6, Option7};
    const char* documentos[4] = {"Entrada", "Saida", "Orca", "Devo"};
    const char* modos[3] = {"Direto", "Abre", "Edita"};
    // The key is the mode followed by the document: d = 1 and k = 2 give "EditaSaida" and check
    // Option5[2]. The temporary byte array lives until opcao returns, so the pointer passed stays
    // valid during the call.
    for (int d = 0; d < 4; ++d)
        for (int k = 0; k < 3; ++k)
            opcao(grupos[d][k], QStringLiteral("%1%2").arg(QString::fromLatin1(modos[k]), QString::fromLatin1(documentos[d])).toLatin1().constData());
    preenchendo_ = false;
}

// Shows whether this computer is the server or a workstation. The server shows its own program
// folder, which cannot be typed over; a workstation shows the path to the server from the ini
// file, open for editing.
void ConfiguraSistema::MostraModoRede()
{
    // The mode as the start-up reads it: no settings yet is the server.
    const LocalBanco local = LeLocalBanco(ArquivoIni(), PastaPrograma());
    Option1[local.servidor ? Estacoes::Servidor : Estacoes::EstacaoTrabalho]->setChecked(true);
    if (Option1[Estacoes::Servidor]->isChecked()) {
        Text3->setReadOnly(true);
        NomeComputador(sessao_.local.computador);
        Text4->setText(sessao_.local.computador);
        Text3->setText(QDir::cleanPath(PastaPrograma())); // the folder the workstations reach
        Label4->setText(AjudaServidor(PastaPrograma()));
        TxtImagem->setEnabled(true);
        // A folder written the old way ("Norvat\Imagem") shown as this
        // system writes folders.
        TxtImagem->setText(QString(sessao_.empresa.PastaImagem).replace(QLatin1Char('\\'), QLatin1Char('/')));
    } else {
        Text3->setReadOnly(false);
        Text3->setText(LeIni(QStringLiteral("Local"), QStringLiteral("Caminho"), ArquivoIni()));
        Label4->setText(AjudaEstacao());
        // The server's picture folder as this computer reaches it.
        TxtImagem->setText(PastaImagens(sessao_.empresa.PastaImagem, local.pasta));
        // Only the server may edit the picture folder. The path shown here is this workstation's
        // own view of it, and ValoresDaJanela leaves it out of the save.
        TxtImagem->setEnabled(false);
    }
}

// Follows the user's change of mode before anything is saved. Choosing the server fills in this
// computer's name and folder and locks the path; choosing a workstation empties the path, so that
// the server's one must be typed.
void ConfiguraSistema::Option1_Click(int Index)
{
    if (Index == Estacoes::Servidor) {
        Text4->setText(PastaPrograma());
        Text3->setReadOnly(true);
        QPalette p = Text3->palette();
        p.setColor(QPalette::Base, CorWindows(qint64(0x00C0C0)));
        Text3->setPalette(p);
        NomeComputador(sessao_.local.computador);
        Text4->setText(sessao_.local.computador);
        Text3->setText(QDir::cleanPath(PastaPrograma())); // the folder the workstations reach
        Label4->setText(AjudaServidor(PastaPrograma()));
    } else {
        Text3->clear();
        Text3->setReadOnly(false);
        QPalette p = Text3->palette();
        p.setColor(QPalette::Base, CorWindows(qint64(0xFFFFFF)));
        Text3->setPalette(p);
        Label4->setText(AjudaEstacao());
    }
}

// Disabling the frame disables the template boxes and buttons inside it, so they can be used only
// while printing through Word is chosen.
void ConfiguraSistema::Option3_Click(int Index)
{
    Frame[Quadros::DocumentosWord]->setEnabled(Index == ModosImpressao::ImpressaoWord);
}

// Gathers the window as a map from column name to value, ready for EmpresaDados to save. It only
// reads, so GravaBanco can inspect the result before anything is written. A column that is left
// out of the map carries no new value.
ValoresLinha ConfiguraSistema::ValoresDaJanela() const
{
    ValoresLinha v;
    const auto texto = [&](const char* col, const QString& t) {
        const ColunaEmpresa* c = ProcuraColunaEmpresa(QString::fromLatin1(col));
        // The order matters: an empty text first takes the column's default, if it has one, then a
        // telephone is put in its form, and the character filter runs last on whatever resulted.
        QString valor = t;
        if (valor.isEmpty() && c && c->padrao)
            valor = QString::fromUtf8(c->padrao);
        if (c && c->forma == FormaEmpresa::Telefone)
            valor = FormaTelefoneEmpresa(valor);
        v.insert(QString::fromLatin1(col), LimpaUnicode(valor));
    };
    const auto chave = [&](const char* col, bool ligado) { v.insert(QString::fromLatin1(col), SimNao(ligado)); };
    const char* empresa[12] = {"NomeEmpresa", "EnderecoEmpresa", "Site",      "Telefone",   "EmailSac", "TelSAC",
                               "EmailSuporte", "TelSuporte",     "EmailVendas", "TelVendas", "CpfCnpj", "IE"};
    // Position 10 is CpfCnpj. Its punctuation is dropped before the save, so "123.456.789-09" goes
    // out as "12345678909".
    for (int i = 0; i < 12; ++i)
        texto(empresa[i], i == 10 ? CaracteresCpfCnpj(Text1[i]->text()) : Text1[i]->text());
    texto("MensagemEntrada", TextoCaixa(Text2[TextosImpressos::MensagemEntrada]));
    texto("MensagemSaida", TextoCaixa(Text2[TextosImpressos::MensagemSaida]));
    texto("MensagemVenda", TextoCaixa(Text2[TextosImpressos::MensagemVenda]));
    // The password skips the default and the character filter and goes on exactly as typed.
    // MostraEmpresa empties this box, so a blank value is what a save normally carries when no new
    // password was entered.
    v.insert(QStringLiteral("SenhaVenda"), Text9->text());
    texto("DiaAviso", ComboDia->currentText());
    texto("DefineMenu", CMenu->currentText());
    // A blank counter becomes 0, and so does text that is no number; " 120 " gives 120.
    // ConfereValores runs before this and checks the counter boxes.
    const auto numero = [&](const char* col, const QString& t) {
        v.insert(QString::fromLatin1(col), t.trimmed().isEmpty() ? qint64(0) : t.trimmed().toLongLong());
    };
    numero("CodOs", TxtOS->text());
    chave("AtivaOs", AtvOs->isChecked());
    numero("CodOsfabrica", TxtOsFabrica->text());
    chave("AtivaOsFabrica", AtvOsFabrica->isChecked());
    // A workstation must not send the picture folder, because its box shows the path as that
    // computer reaches it, and that would replace the server's own. The server name further down
    // is held back in the same way.
    const bool servidor = Option1[Estacoes::Servidor]->isChecked();
    if (servidor)
        texto("PastaImagem", TxtImagem->text());
    for (int i = 0; i < 7; ++i) {
        const LinhaCabecalho& c = CabecalhoEmpresa(i);
        chave(c.imprime, Check1[i]->isChecked());
        chave(c.negrito, Check1[MarcasEmpresa::NegritoNome + i]->isChecked());
        texto(c.tamanho, Tamanho[i]->currentText());
    }
    chave("ImpriMenEntrada", Check2[MarcasMensagem::ImprimeMensagemEntrada]->isChecked());
    chave("ImpriMenSaida", Check2[MarcasMensagem::ImprimeMensagemSaida]->isChecked());
    chave("ImpriMenVendas", Check2[MarcasMensagem::ImprimeMensagemVenda]->isChecked());
    chave("OsCaixa", Check4[MarcasCaixa::EnviarOsSaida]->isChecked());
    chave("TipoLetra", Check4[MarcasCaixa::LetrasMaiusculas]->isChecked());
    chave("Menuusuario", Check4[MarcasCaixa::UsuarioDefineMenu]->isChecked());
    chave("OSAbrePesquisa", Check4[MarcasCaixa::NovoAbrePesquisa]->isChecked());
    chave("OSAbreCompleta", Check4[MarcasCaixa::AbreCadastroCompleto]->isChecked());
    chave("PorcentSN", Check5->isChecked());
    chave("DadoNota", Check6[MarcasNota::DadosNotaFiscal]->isChecked());
    chave("AtivaSer", Check7->isChecked());
    chave("AtivaDef", Check8->isChecked());
    if (servidor)
        texto("NomeServidor", TxtServidor->text());
    return v;
}

// Checks the window before a save and stops at the first refusal, so the user gets one message at
// a time. It returns true only when the boxes, the three long texts and the pending catalogue
// entries have all passed.
bool ConfiguraSistema::ConfereValores()
{
    // Every box with a check of its own, then the multi-line texts.
    QList<QLineEdit*> caixas;
    // The CPF or CNPJ box is left out because Text1_LostFocus checks it when the user leaves it.
    for (QLineEdit* c : Text1)
        if (c != Text1[Caixas::CpfCnpj])
            caixas << c;
    // lineEdit() is null on a combo that is not editable, and the loop below uses each pointer
    // without a test, so the combos gathered here must stay editable.
    caixas << Text9 << ComboDia->lineEdit() << TxtOS << TxtOsFabrica << TxtImagem << Text3;
    for (QComboBox* c : Tamanho)
        caixas << c->lineEdit();
    for (QComboBox* c : ComboQTD)
        caixas << c->lineEdit();
    for (QLineEdit* c : Text15)
        caixas << c;
    // Reports a refusal and takes the user to the box. It returns false each time, so a check can
    // report and leave in one statement.
    const auto recusa = [&](const QString& mensagem, QWidget* caixa) {
        Mensagem(mensagem, Icone::Critico, platform::Botoes::Ok, TituloGravacao);
        if (caixa) {
            // Finds the tab page that holds the box, so that the focus lands somewhere visible. A
            // QTabWidget keeps its pages in an inner stack, so the page is the ancestor whose
            // grandparent is the tab widget, not its direct child.
            for (QWidget* p = caixa; p; p = p->parentWidget())
                if (p->parentWidget() && p->parentWidget()->parentWidget() == Tabuleiro)
                    Tabuleiro->setCurrentWidget(p);
            caixa->setFocus();
        }
        return false;
    };
    // The rule and the field name come from the validator attached to each box. A box without one,
    // or with another kind, is passed over.
    for (QLineEdit* c : caixas) {
        const auto* v = qobject_cast<const ValidadorValor*>(c->validator());
        if (!v)
            continue;
        const ValorConferido r = ConfereValor(v->Regra(), c->text(), v->Campo());
        if (!r.valido)
            return recusa(r.mensagem, c);
    }
    const char* mensagens[3] = {"Mensagem O.S  de entrada", "Mensagem O.S  de saída", "Mensagem venda"};
    // These boxes take no validator, so the kind, the name and the limit of 20000 are given here.
    for (int i = 0; i < 3; ++i) {
        const ValorConferido r = ConfereValor(TipoValor::Texto, TextoCaixa(Text2[i]), QString::fromUtf8(mensagens[i]),
                                              20000);
        if (!r.valido)
            return recusa(r.mensagem, Text2[i]);
    }
    // An empty text means that the pending entries are accepted. A refusal has no single box to
    // point to, so no tab is changed.
    const QString catalogo = ConferePendencias(Pendencias());
    if (!catalogo.isEmpty())
        return recusa(catalogo, nullptr);
    return true;
}

// The reverse of MostraChavesIni: it turns the boxes into ini keys and writes nothing itself.
// Every radio button gets a key, false ones included, so the choice made earlier is overwritten
// and does not stay true beside the new one.
QHash<QString, QString> ConfiguraSistema::ChavesDaJanela() const
{
    QHash<QString, QString> v;
    const char* copias[4] = {"NOsEntrada", "NOsSaida", "Venda", "Visita"};
    for (int i = 0; i < 4; ++i)
        v.insert(QString::fromLatin1(copias[i]), ComboQTD[i]->currentText());
    const char* automaticos[6] = {"AutoEntrada", "AutoSaida", "AutoVenda", "Autoimpressora", "AutoLinha", "AutoVisita"};
    for (int i = 0; i < 6; ++i)
        v.insert(QString::fromLatin1(automaticos[i]), UmZero(Check3[i]->isChecked()));
    const char* modelos[4] = {"OrdemEntrada", "OrdemSaida", "OrdemOrcamento", "OrdemDevolucao"};
    for (int i = 0; i < 4; ++i)
        v.insert(QString::fromLatin1(modelos[i]), Text15[i]->text());
    v.insert(QStringLiteral("ImprimePadrao"), SimNaoTexto(Option3[ModosImpressao::ImpressaoPadrao]->isChecked()));
    v.insert(QStringLiteral("ImprimeWord"), SimNaoTexto(Option3[ModosImpressao::ImpressaoWord]->isChecked()));
    QRadioButton* const* grupos[4] = {Option4, Option5, Option6, Option7};
    const char* documentos[4] = {"Entrada", "Saida", "Orca", "Devo"};
    const char* modos[3] = {"Direto", "Abre", "Edita"};
    for (int d = 0; d < 4; ++d)
        for (int k = 0; k < 3; ++k)
            v.insert(QString::fromLatin1(modos[k]) + QString::fromLatin1(documentos[d]),
                     SimNaoTexto(grupos[d][k]->isChecked()));
    v.insert(QStringLiteral("PontoVenda"), UmZero(Check4[MarcasCaixa::PontoDeVenda]->isChecked()));
    v.insert(QStringLiteral("FotoImp"), UmZero(Check1[MarcasEmpresa::ImprimeImagem]->isChecked()));
    return v;
}

// Hands over the reload to run for a record changed on another computer. The reload replaces what
// was typed here and gives linha_ the current row, so that the next save compares against it.
void ConfiguraSistema::MostraAlteradoEmOutro()
{
    AvisaAlteradoEmOutro([this] {
        MostraConfiguracao();
        CarregaTipos();
        CarregaMarcas();
        CarregaServicos();
    });
}

// Saves the company row and the pending catalogue entries, and returns true only after the commit.
// A false result tells GravaConfiguracao to stop before it touches the ini file. The user has
// already been told why, or has answered no to the counter question.
bool ConfiguraSistema::GravaBanco()
{
    // The row read at load is what the save is compared with, so without it there is nothing to
    // update.
    if (!linha_) {
        Mensagem(TextoErro(0, QStringLiteral("A tabela Empresa não tem registro.")), Icone::Critico, platform::Botoes::Ok,
                 TituloGravacao);
        return false;
    }
    Banco& banco = conexao_.banco();
    const ValoresLinha novos = ValoresDaJanela();
    try {
        // A counter set below a number already given makes the next orders
        // repeat numbers: ask first.
        const QVariant contador = novos.value(QStringLiteral("CodOs"));
        const ColunaEmpresa* codOs = ProcuraColunaEmpresa(QStringLiteral("CodOs"));
        // The highest number is looked up only when order numbering is on and the counter differs
        // from the one loaded. Both sides are compared as text, the stored one after being
        // normalized, so a mere difference in type does not count as a change.
        if (AtvOs->isChecked()
            && NormalizaEmpresa(*codOs, linha_->Valor(QStringLiteral("CodOs"))).toString() != contador.toString()) {
            const qint64 maior = EmpresaDados(banco).MaiorOsEmUso();
            // With 1500 as the highest number used, a counter of 1200 asks first, while 1500 or
            // more goes straight on. The question comes before the transaction begins, so none
            // stays open while the user thinks.
            if (contador.toLongLong() < maior
                && Mensagem(QStringLiteral("O contador de O.S ficará menor que o maior número de O.S já usado (%1): "
                                           "as próximas ordens repetirão números. Deseja gravar assim mesmo ?")
                                .arg(maior),
                            Icone::Pergunta, platform::Botoes::SimNao)
                       != Resposta::Sim)
                return false;
        }
        // The row and the catalogues share one transaction, so either both are saved or neither
        // is.
        Transacao t(banco);
        const ResultadoGravacao r = EmpresaDados(banco).Grava(t, *linha_, novos);
        if (r == ResultadoGravacao::SemLinha) {
            t.Desfaz();
            Mensagem(TextoErro(0, QStringLiteral("A tabela Empresa não tem registro.")), Icone::Critico, platform::Botoes::Ok,
                     TituloGravacao);
            return false;
        }
        // The catalogues are written only if the row went through, and a conflict in either one
        // ends the same way. The transaction is undone before the window reloads, so the reload
        // does not show half of this save.
        if (r == ResultadoGravacao::AlteradoEmOutro || !CatalogosDados(banco).Grava(t, Pendencias())) {
            t.Desfaz();
            MostraAlteradoEmOutro();
            return false;
        }
        t.Confirma();
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloGravacao);
        return false;
    }
    // The pending marks are dropped only after the commit. On the earlier exits they remain, so
    // the entries are still there for another try.
    TipoEmEdicao = TipoNovo = MarcaEmEdicao = MarcaNova = ServicoNovo = DefeitoNovo = false;
    Gravado::Exibe(sessao_);
    sessao_.empresa.DiaAviso = DiasAviso(novos.value(QStringLiteral("DiaAviso")));
    return true;
}

// Saves the whole window: the database first, then the ini file. A refused check or a failed
// database save returns before the ini file is written, so the two do not drift apart. Without a
// connection only the ini settings are saved.
void ConfiguraSistema::GravaConfiguracao()
{
    const bool conectado = Conectado(sessao_);
    // Filled before the values are gathered, because ValoresDaJanela reads the server name from
    // this box.
    TxtServidor->setText(sessao_.local.computador);
    if (conectado) {
        if (!ConfereValores())
            return;
        if (!GravaBanco())
            return;
    }
    const QString arquivo = ArquivoIni();
    const QString pasta = GravaModoRede(arquivo, Option1[Estacoes::Servidor]->isChecked(),
                                        Option1[Estacoes::EstacaoTrabalho]->isChecked(), Text3->text(), PastaPrograma());
    // An empty result gives no new place for the database, so the current one is kept.
    if (!pasta.isEmpty())
        sessao_.local.caminhoBanco = pasta;
    GravaChavesImpressao(arquivo, ChavesDaJanela());
    PoeModoSaida(ModoSaida::Fecha);
    if (conectado) {
        // Reading again gives linha_ the row just saved. With the old one, the next save could
        // take this computer's own change for one made elsewhere.
        MostraConfiguracao();
        CarregaTipos();
        CarregaMarcas();
        CarregaServicos();
        Acoes::Executa(Acoes::RecarregaPrincipal);
    }
}

void ConfiguraSistema::Salva()
{
    GravaConfiguracao();
}

// In cancel mode this restores the saved settings and keeps the window open; a second press then
// closes it. The mode is reset last, so that nothing done during the reload can leave the button
// on cancel.
void ConfiguraSistema::SaiCancela()
{
    if (modoSaida_ == ModoSaida::Cancela) {
        MostraConfiguracao();
        CarregaTipos();
        CarregaMarcas();
        ServicoNovo = DefeitoNovo = false;
        PoeModoSaida(ModoSaida::Fecha);
    } else {
        FechaJanela(this);
    }
}

void ConfiguraSistema::GravaETestaConexao()
{
    // The settings are saved as the window shows them (not the company
    // row); a failed test leaves the program on the database it had.
    const std::optional<bool> conectado = sessao_.local.conectado;
    // Makes GravaConfiguracao take its path without a connection, which skips the checks, the
    // company row and the reload. The real state is put back before the test, because TestaConexao
    // depends on it to know whether there is a database to fall back on.
    sessao_.local.conectado = false;
    GravaConfiguracao();
    sessao_.local.conectado = conectado;
    TestaConexao();
}

void ConfiguraSistema::AbreRestauracao()
{
    Acoes::Executa(Acoes::AbreRestauracao);
}

// CorEscolhida tells EscolheCor which colour to change: 0 for the form and 1 for the fields. The
// same digits are the key names in section CorFundo.
void ConfiguraSistema::EscolheCorFundo()
{
    CorEscolhida = 0;
    EscolheCor();
}

void ConfiguraSistema::EscolheCorCampo()
{
    CorEscolhida = 1;
    EscolheCor();
}

// Writes both default colours to the ini file, then takes the same steps as EscolheCor: reload the
// colours into the session, refresh the main window and recolour this one. The file must be
// written first, or the old colours would be loaded again.
void ConfiguraSistema::VoltaCoresPadrao()
{
    GravaIni(QStringLiteral("CorFundo"), QStringLiteral("0"), QString::number(14737632), ArquivoIni());
    GravaIni(QStringLiteral("CorFundo"), QStringLiteral("1"), QString::number(16777215), ArquivoIni());
    CarregaCores(sessao_);
    Acoes::Executa(Acoes::RecarregaPrincipal);
    AplicaCores();
}

void ConfiguraSistema::IncluiTipo()
{
    AbreTipo(true);
}

void ConfiguraSistema::IncluiMarca()
{
    AbreMarca(true);
}

void ConfiguraSistema::LocalizaModeloEntrada()
{
    EscolheModelo(Documentos::DocumentoEntrada);
}

void ConfiguraSistema::LocalizaModeloSaida()
{
    EscolheModelo(Documentos::DocumentoSaida);
}

void ConfiguraSistema::LocalizaModeloOrcamento()
{
    EscolheModelo(Documentos::DocumentoOrcamento);
}

void ConfiguraSistema::LocalizaModeloDevolucao()
{
    EscolheModelo(Documentos::DocumentoDevolucao);
}

void ConfiguraSistema::IncluiServico()
{
    AbreEntradaCatalogo(Quadros::EntradaServico);
}

void ConfiguraSistema::IncluiDefeito()
{
    AbreEntradaCatalogo(Quadros::EntradaDefeito);
}

// Asks for the colour named by CorEscolhida and applies it at once, without waiting for a save.
// The picker opens on the current colour, or on white if the stored number gives none.
void ConfiguraSistema::EscolheCor()
{
    const bool campo = CorEscolhida.toInt() == 1;
    const QColor atual = CorWindows(campo ? sessao_.local.corFundoCampo : sessao_.local.corFundoForm, QColor(Qt::white));
    const EscolhaCor& escolha = Escolha();
    const std::optional<QColor> cor = escolha ? escolha(atual) : EscolheNoDialogo(atual);
    // Cleared before the cancel test, so that no exit leaves an old choice behind.
    CorEscolhida = QVariant();
    if (!cor)
        return; // a cancelled dialog changes nothing
    GravaIni(QStringLiteral("CorFundo"), campo ? QStringLiteral("1") : QStringLiteral("0"),
             QString::number(NumeroCorWindows(*cor)), ArquivoIni());
    CarregaCores(sessao_);
    Acoes::Executa(Acoes::RecarregaPrincipal);
    AplicaCores();
}

// Puts the chosen template in the box of that document; documento is the index into Text15, from 0
// to 3. The ini file gets the path only when the window is saved, and a cancelled dialog keeps the
// one shown.
void ConfiguraSistema::EscolheModelo(int documento)
{
    const QString arquivo = Sistema().EscolheArquivoAbrir(QStringLiteral("Localiza documento"), QString(),
                                                          QStringLiteral("Arquivos (*.doc *.docx)"));
    if (arquivo.isEmpty())
        return;
    Text15[documento]->setText(arquivo);
}

namespace {

// Shows in <imagem> the picture named by key <chave> of section Imagem; a file
// that is no picture shows the program's icon, an empty key nothing.
void CarregaImagemIni(QLabel* imagem, const QString& chave)
{
    const QString caminho = LeIni(QStringLiteral("Imagem"), chave, ArquivoIni());
    // Cleared before the first return, so an empty key does not leave the previous picture on the
    // label.
    imagem->clear();
    if (caminho.isEmpty())
        return;
    QImage figura(caminho);
    if (figura.isNull())
        figura.load(QDir(PastaPrograma()).filePath(QStringLiteral("Norvat.ico")));
    if (!figura.isNull())
        imagem->setPixmap(QPixmap::fromImage(figura));
}

} // namespace

void ConfiguraSistema::CarregaLogo()
{
    CarregaImagemIni(Logo, QStringLiteral("Foto"));
}

void ConfiguraSistema::CarregaImagemImprimir()
{
    CarregaImagemIni(ImagemImprimir, QStringLiteral("FotoImprimir"));
}

namespace {

// The picture chosen in the open-file dialog, or a null image (cancelled or
// not a picture).
QImage EscolheImagem(QString& arquivo)
{
    // The path goes back through the parameter because the callers store the path, not the
    // picture. It is empty after a cancel, but it is filled when the file turns out not to be a
    // picture, so callers must test the image.
    arquivo = Sistema().EscolheArquivoAbrir(QString(), PastaPrograma(),
                                            QStringLiteral("Imagem (*.bmp *.BMP *.gif *.GIF *.ico *.ICO *.jpg *.JPG "
                                                           "*.dib *.DIB);;Todos arquivos (*)"));
    if (arquivo.isEmpty())
        return {};
    return QImage(arquivo);
}

} // namespace

// The new logo is shown and stored at once, so cancelling the window's other edits does not bring
// the old one back. A cancelled dialog or an unreadable file changes neither the label nor the ini
// file.
void ConfiguraSistema::Logo_Click()
{
    QString arquivo;
    const QImage imagem = EscolheImagem(arquivo);
    if (imagem.isNull())
        return;
    Logo->setPixmap(QPixmap::fromImage(imagem));
    GravaIni(QStringLiteral("Imagem"), QStringLiteral("Foto"), arquivo, ArquivoIni());
    // Comes after the ini write, so that the new path is already stored when the main window is
    // told to load its picture.
    Acoes::Executa(Acoes::CarregaFotoPrincipal);
}

void ConfiguraSistema::ImagemImprimir_Click()
{
    QString arquivo;
    const QImage imagem = EscolheImagem(arquivo);
    if (imagem.isNull())
        return;
    ImagemImprimir->setPixmap(QPixmap::fromImage(imagem));
    // The sheet printer takes the print picture from the background window.
    Janela<ImagemPrincipal>(sessao_)->ImagemImprimir->setPixmap(QPixmap::fromImage(imagem));
    GravaIni(QStringLiteral("Imagem"), QStringLiteral("FotoImprimir"), arquivo, ArquivoIni());
}

// Checks the CPF or CNPJ when the user leaves its box; the other boxes return at once. The length
// without punctuation decides which of the two it is, and an empty box is accepted.
void ConfiguraSistema::Text1_LostFocus(int Index)
{
    if (Index != Caixas::CpfCnpj)
        return;
    QLineEdit* caixa = Text1[Caixas::CpfCnpj];
    const QString t = CaracteresCpfCnpj(caixa->text());
    caixa->setText(t);
    if (t.isEmpty())
        return;
    QString mensagem;
    // 11 characters are a CPF and 14 a CNPJ. The box limit is set to the punctuated length, which
    // is longer: "123.456.789-09" takes 14 and "12.345.678/0001-95" takes 18.
    if (t.size() == 11) {
        caixa->setMaxLength(14);
        if (!ValidaCpf(t))
            mensagem = QStringLiteral("CPF com DV incorreto !!!");
    } else if (t.size() == 14) {
        caixa->setMaxLength(18);
        if (!ValidaCnpj(t))
            mensagem = QStringLiteral("CNPJ com DV incorreto !!! ");
    } else if (t.size() == 12) {
        mensagem = QStringLiteral("Tem que ser 11 numeros para CPF e 14 numeros para CNPJ\"");
    } else if (t.size() < 14) {
        mensagem = QStringLiteral("Tem que ser 11 numeros para CPF e 14 numeros para CNPJ");
    }
    if (mensagem.isEmpty())
        return;
    Mensagem(mensagem);
    // Emptying the box lets the user leave it afterwards, since an empty text passes without a
    // message.
    caixa->clear();
    caixa->setFocus();
}

// Tries the database named by the settings just saved and, if it answers, moves the program to it:
// connection, login, side menu, then this window. If a database was already in use, a failed test
// changes nothing in the session.
void ConfiguraSistema::TestaConexao()
{
    const ResultadoConexao r = TestaConexaoBanco(ArquivoIni(), PastaPrograma());
    if (!r.ok && Conectado(sessao_)) {
        // The program goes on with the database it has: its folder, its
        // connections, the board and the status strip stay as they were;
        // only the settings just saved name the place tried.
        Mensagem(TextoErro(r.numero, r.texto), Icone::Critico, platform::Botoes::Ok, TituloConexao);
        return;
    }
    if (!r.pasta.isEmpty())
        sessao_.local.caminhoBanco = r.pasta;
    // The old connection no longer counts from here on, so a failure in the steps below does not
    // leave the program marked as connected to the former database.
    sessao_.local.conectado = false;
    // The status strip shows the mode just written.
    sessao_.local.servidor = LeLocalBanco(ArquivoIni(), PastaPrograma()).servidor;
    Acoes::Executa(Acoes::FuncaoInicioBarra);
    if (!r.ok) {
        // With no database before either, a file that cannot be opened is
        // first reported by the connection itself (the database-missing
        // window).
        if (r.arquivo)
            ConectaModulo1(sessao_);
        Mensagem(TextoErro(r.numero, r.texto), Icone::Critico, platform::Botoes::Ok, TituloConexao);
        return;
    }
    // The test passing does not open the program's own connection, which can still fail. In that
    // case its own error is shown and no login is offered.
    if (!ConectaModulo1(sessao_)) {
        Mensagem(TextoErro(ErroBanco(Conexao(1).Erro())), Icone::Critico, platform::Botoes::Ok, TituloConexao);
        return;
    }
    Mensagem(r.texto);
    Acoes::Executa(Acoes::AbreLogin);
    Acoes::Executa(Acoes::MostraMenuLateral);
    // The connection is held through the login and the side menu, and released only once both
    // commands have returned.
    DisconectaModulo1();
    // The window now shows (and a later save writes) the database it has
    // just reached, not the one it was loaded from.
    MostraConfiguracao();
    CarregaTipos();
    CarregaMarcas();
    CarregaServicos();
}

// Registers the command that opens this window. The session is captured by reference, so it must
// outlive the registered command.
void RegistraComandosAdministracao(Sessao& sessao)
{
    Acoes::Registra(Acoes::AbreConfiguracao, [&sessao] {
        // The right is checked each time the command runs, so it applies to whoever is logged in
        // then. Exibe makes no such check, and a direct call would pass it by.
        if (TemDireito(sessao, Direito::Configuracao))
            ConfiguraSistema::Exibe(sessao);
    });
}

} // namespace admin
