// What the shop's folder lies on: the rule from a filesystem's type and
// options to whether its locks reach every desk, and the mount found for a
// folder in a mount table.
#include "nucleo/SistemaArquivos.h"
#include "platform/testes/PastaTeste.h"

#include <gtest/gtest.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

TEST(SistemaArquivos, TiposEOpcoesDaoAClasse)
{
    const struct {
        const char* tipo;
        const char* opcoes;
        ClasseArquivo classe;
    } casos[] = {
        // The disks of this machine, a FUSE one included (ntfs-3g).
        {"ext4", "rw,relatime", ClasseArquivo::Local},
        {"xfs", "rw", ClasseArquivo::Local},
        {"btrfs", "rw,space_cache=v2", ClasseArquivo::Local},
        {"tmpfs", "rw", ClasseArquivo::Local},
        {"overlay", "rw,lowerdir=/a", ClasseArquivo::Local},
        {"fuseblk", "rw,user_id=0", ClasseArquivo::Local},
        {"vfat", "rw", ClasseArquivo::Local},
        // The kernel's own network clients: locks on the server.
        {"cifs", "rw,vers=3.1.1,cache=strict", ClasseArquivo::RedeSistema},
        {"smb3", "rw", ClasseArquivo::RedeSistema},
        {"nfs4", "rw,vers=4.2,local_lock=none", ClasseArquivo::RedeSistema},
        {"nfs", "rw,vers=3,local_lock=none", ClasseArquivo::RedeSistema},
        // The same mounted with locks kept on this machine.
        {"cifs", "rw,nobrl", ClasseArquivo::SemTravas},
        {"nfs", "rw,nolock", ClasseArquivo::SemTravas},
        {"nfs4", "rw,local_lock=all", ClasseArquivo::SemTravas},
        {"nfs", "rw,local_lock=posix", ClasseArquivo::SemTravas},
        // FUSE clients: their locks stay on this machine.
        {"fuse.sshfs", "rw,nosuid", ClasseArquivo::SemTravas},
        {"fuse.smbnetfs", "rw", ClasseArquivo::SemTravas},
        {"fuse.gvfsd-fuse", "rw", ClasseArquivo::SemTravas},
        {"fuse", "rw", ClasseArquivo::SemTravas},
        // Other network filesystems, anything not known.
        {"9p", "rw", ClasseArquivo::Incerta},
        {"davfs", "rw", ClasseArquivo::Incerta},
        {"ceph", "rw", ClasseArquivo::Incerta},
        {"", "", ClasseArquivo::Incerta},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ClassificaArquivo(QString::fromLatin1(c.tipo), QString::fromLatin1(c.opcoes)), c.classe)
            << c.tipo << " " << c.opcoes;
}

TEST(SistemaArquivos, MontagemMaisFundaQueContemAPasta)
{
    const QString tabela = QStringLiteral(
        "24 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n"
        "30 24 0:40 / /mnt/loja rw,nosuid,nodev,relatime shared:7 - fuse.sshfs loja@servidor:/srv rw,user_id=0\n"
        "31 24 0:41 / /mnt/loja\\040nova rw,relatime - cifs //servidor/Norvat rw,vers=3.1.1,cache=strict\n"
        "32 24 0:42 / /mnt/outra rw,relatime - nfs4 servidor:/srv rw,vers=4.2,local_lock=all\n"
        "33 24 0:43 / /mnt/lojaX rw - tmpfs tmpfs rw\n"
        "34 24 0:44 / /mnt/davs rw - davfs https://servidor/loja rw\n");
    const struct {
        const char* caminho;
        const char* tipo;
        ClasseArquivo classe;
        const char* descricao;
    } casos[] = {
        {"/mnt/loja", "fuse.sshfs", ClasseArquivo::SemTravas,
         "pasta de rede sem travas seguras entre computadores (fuse.sshfs)"},
        {"/mnt/loja/Norvat", "fuse.sshfs", ClasseArquivo::SemTravas, nullptr},
        // A blank in the mount point, escaped in the table.
        {"/mnt/loja nova/Norvat", "cifs", ClasseArquivo::RedeSistema, "pasta de rede do sistema (cifs)"},
        // Locks kept on this machine (its super options).
        {"/mnt/outra", "nfs4", ClasseArquivo::SemTravas, nullptr},
        {"/mnt/davs", "davfs", ClasseArquivo::Incerta,
         "pasta de rede sem travas seguras entre computadores (davfs)"},
        // A mount whose name begins like another's is not inside it.
        {"/mnt/lojaX/a", "tmpfs", ClasseArquivo::Local, "disco local (tmpfs)"},
        {"/var/lib/norvat", "ext4", ClasseArquivo::Local, "disco local (ext4)"},
    };
    for (const auto& c : casos) {
        const LocalArquivo l = LocalNaTabela(tabela, QString::fromUtf8(c.caminho));
        EXPECT_EQ(l.tipo, QString::fromLatin1(c.tipo)) << c.caminho;
        EXPECT_EQ(l.classe, c.classe) << c.caminho;
        if (c.descricao) {
            EXPECT_EQ(l.Descricao(), QString::fromUtf8(c.descricao)) << c.caminho;
        }
    }
}

// This machine's own table: a folder of the tests lies on a disk of it.
TEST(SistemaArquivos, PastaDestaMaquina)
{
    PastaTeste pasta;
    const LocalArquivo l = LocalDaPasta(pasta.Caminho());
    EXPECT_FALSE(l.tipo.isEmpty());
    EXPECT_FALSE(l.montagem.isEmpty());
}

} // namespace nucleo
