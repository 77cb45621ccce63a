T-SQL scripts the way applications, deployment tools and maintenance jobs write them: batches
separated by GO, temporary tables, table variables, IF EXISTS ... DROP, cursors, TRY/CATCH and
transactions. Each case below a line "@@@@" is one text; every one must format, keep every
token and format to the same text again.
@@@@
USE [Sales]
GO
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
IF EXISTS (SELECT * FROM sys.objects WHERE object_id = OBJECT_ID(N'[dbo].[Orders]') AND type in (N'U'))
DROP TABLE [dbo].[Orders]
GO
CREATE TABLE [dbo].[Orders](
	[OrderID] [int] IDENTITY(1,1) NOT NULL,
	[CustomerID] [nchar](5) NULL,
	[OrderDate] [datetime] NULL CONSTRAINT [DF_Orders_OrderDate] DEFAULT (getdate()),
 CONSTRAINT [PK_Orders] PRIMARY KEY CLUSTERED ([OrderID] ASC)
) ON [PRIMARY]
GO
@@@@
IF OBJECT_ID('tempdb..#work') IS NOT NULL
    DROP TABLE #work;

CREATE TABLE #work (id int NOT NULL PRIMARY KEY, name nvarchar(100) NULL);

INSERT INTO #work (id, name)
SELECT object_id, name FROM sys.tables;

SELECT COUNT(*) FROM #work;

DROP TABLE #work;
@@@@
SET NOCOUNT ON;
DECLARE @ids TABLE (id int PRIMARY KEY, total money);
DECLARE @i int = 0,
        @limit int = 10;
WHILE @i < @limit
BEGIN
    INSERT INTO @ids (id, total) VALUES (@i, $12.50 * @i);
    SET @i = @i + 1;
END
SELECT id, total FROM @ids WHERE total > $20;
@@@@
DECLARE @name sysname;
DECLARE c CURSOR LOCAL FAST_FORWARD FOR
    SELECT name FROM sys.databases WHERE database_id > 4;
OPEN c;
FETCH NEXT FROM c INTO @name;
WHILE @@FETCH_STATUS = 0
BEGIN
    PRINT @name;
    FETCH NEXT FROM c INTO @name;
END
CLOSE c;
DEALLOCATE c;
@@@@
BEGIN TRY
    BEGIN TRANSACTION;
    UPDATE dbo.Accounts SET Balance = Balance - 100 WHERE AccountID = 1;
    UPDATE dbo.Accounts SET Balance = Balance + 100 WHERE AccountID = 2;
    COMMIT TRANSACTION;
END TRY
BEGIN CATCH
    IF @@TRANCOUNT > 0
        ROLLBACK TRANSACTION;
    DECLARE @msg nvarchar(2048) = ERROR_MESSAGE();
    RAISERROR (@msg, 16, 1);
END CATCH
@@@@
BEGIN TRAN
SAVE TRAN before_cleanup
DELETE FROM dbo.Log WHERE LoggedOn < DATEADD(day, -30, GETDATE())
IF @@ROWCOUNT > 100000
    ROLLBACK TRAN before_cleanup
ELSE
    COMMIT WORK
@@@@
IF NOT EXISTS (SELECT 1 FROM sys.sequences WHERE name = 'OrderNumbers')
    CREATE SEQUENCE dbo.OrderNumbers AS int START WITH 1 INCREMENT BY 1;
GO
ALTER SEQUENCE dbo.OrderNumbers RESTART WITH 100;
GO
SELECT NEXT VALUE FOR dbo.OrderNumbers;
GO
DROP SEQUENCE dbo.OrderNumbers;
GO
@@@@
EXEC sp_configure 'show advanced options', 1;
RECONFIGURE;
EXEC sp_configure 'max degree of parallelism', 4;
RECONFIGURE WITH OVERRIDE;
GO
@@@@
BEGIN TRY
    SELECT 1 / 0;
END TRY
BEGIN CATCH
    THROW;
END CATCH
GO
IF @value IS NULL
    THROW 50001, 'The value must be given.', 1;
@@@@
TRUNCATE TABLE dbo.Staging;
GO
BULK INSERT dbo.Staging FROM 'c:\data\staging.csv' WITH (FIELDTERMINATOR = ',', ROWTERMINATOR = '\n', FIRSTROW = 2);
GO
UPDATETEXT dbo.Docs.Body @ptr 0 NULL @chunk
GO
DISABLE TRIGGER dbo.trg_Audit ON dbo.Orders;
ENABLE TRIGGER dbo.trg_Audit ON dbo.Orders;
@@@@
IF EXISTS (SELECT * FROM sys.views WHERE name = 'ActiveCustomers')
    DROP VIEW dbo.ActiveCustomers
GO
CREATE VIEW dbo.ActiveCustomers
AS
SELECT CustomerID, Name FROM dbo.Customers WHERE Active = 1
GO
CREATE NONCLUSTERED INDEX IX_Customers_Name ON dbo.Customers (Name) INCLUDE (Email) WITH (FILLFACTOR = 90)
GO
@@@@
CREATE PROCEDURE dbo.GetOrders
    @CustomerID nchar(5),
    @From datetime = NULL
AS
BEGIN
    SET NOCOUNT ON;
    SELECT OrderID, OrderDate
    FROM dbo.Orders
    WHERE CustomerID = @CustomerID
      AND (@From IS NULL OR OrderDate >= @From)
    ORDER BY OrderDate DESC;
END
GO
EXEC dbo.GetOrders @CustomerID = N'ALFKI';
GO
@@@@
WAITFOR DELAY '00:00:05';
GOTO done;
PRINT 'skipped';
done:
RETURN;
@@@@
ALTER TABLE dbo.Orders ADD CONSTRAINT FK_Orders_Customers FOREIGN KEY (CustomerID) REFERENCES dbo.Customers (CustomerID);
ALTER TABLE dbo.Orders ADD ShippedOn datetime NULL;
ALTER TABLE dbo.Orders DROP COLUMN Obsolete;
GO
